#pragma once
// The demonstration program's application object: it carries the program's
// title, owns every demonstration form opened from the selector (each lives
// until the program ends), and shows errors that reach the event loop in a
// message box instead of ending the program.
#include "demo/Messages.h"

#include <QApplication>
#include <QWidget>

#include <memory>
#include <vector>

namespace quenzo::demo {

class DemoApplication : public QApplication {
    Q_OBJECT
public:
    static constexpr const char* Title = "Quenzo 1D-2D";

    DemoApplication(int& argc, char** argv);
    ~DemoApplication() override;

    // The running application when it is a DemoApplication, else null.
    static DemoApplication* instance();

    // Errors that escape an event handler end in the error box.
    bool notify(QObject* receiver, QEvent* event) override;

    // Replaces how messages are shown (tests record them instead of opening
    // modal boxes); returns the previous presenter. An empty one restores
    // the message box.
    MessagePresenter setMessagePresenter(MessagePresenter presenter);
    const MessagePresenter& messagePresenter() const { return FPresenter; }

    // Creates a new instance of the form, owned by the application, and shows
    // it non-modally. Every call makes another instance.
    template <class Form>
    Form& openForm()
    {
        auto form = std::make_unique<Form>();
        Form& created = *form;
        FForms.push_back(std::move(form));
        created.show();
        created.activateWindow();
        return created;
    }

    const std::vector<std::unique_ptr<QWidget>>& forms() const { return FForms; }

private:
    MessagePresenter FPresenter;
    std::vector<std::unique_ptr<QWidget>> FForms;
};

} // namespace quenzo::demo
