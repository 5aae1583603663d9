// quenzo-demo: the demonstration program. It starts with the selector form
// and runs until that form is closed or its Exit button is pressed.
#include "demo/DemoApplication.h"
#include "demo/mainForm.h"

int main(int argc, char** argv)
{
    quenzo::demo::DemoApplication app(argc, argv); // sets the title "Quenzo 1D-2D"
    quenzo::demo::TDemo selector;
    selector.show();
    return app.exec();
}
