#pragma once
// TDemo: the selector form. Each button opens a new, non-modal instance of
// one family's demonstration form; a family whose form is not part of the
// program yet has its button present but disabled. Exit, or closing this
// form, ends the program.
#include <QWidget>

class QPushButton;

namespace quenzo::demo {

class TDemo : public QWidget {
    Q_OBJECT
public:
    TDemo();

    void barcode1dClick();
    void pdf417Click();
    void dmClick();
    void mxClick();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void MainClick();

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace quenzo::demo
