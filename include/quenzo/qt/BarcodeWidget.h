#pragma once
// A Qt widget that shows one symbol control. It owns the control, repaints
// whenever a property is changed through it, and prints itself at the
// printer's resolution:
//
//     QApplication app(argc, argv);
//     quenzo::qt::BarcodeWidget w(std::make_unique<quenzo::TQRCode>());
//     w.setSymbolProperty("code", "https://example.com");
//     w.show();
//     return app.exec();
//
// Properties are set by name through the control's property table, as text
// (enumerations by their value names). An error of the control while
// painting is shown in the widget in place of the symbol and kept in
// lastError().
#include "quenzo/frame/SymbolControl.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <string_view>

class QPrinter;

namespace quenzo::qt {

class BarcodeWidget : public QWidget {
    Q_OBJECT
public:
    explicit BarcodeWidget(std::unique_ptr<TSymbolControl> control, QWidget* parent = nullptr);
    ~BarcodeWidget() override;

    TSymbolControl& control() { return *FControl; }
    const TSymbolControl& control() const { return *FControl; }

    // Sets the named property from text and repaints. Unknown names,
    // read-only properties and malformed values raise quenzo::Exception.
    void setSymbolProperty(std::string_view name, std::string_view value);
    std::string symbolProperty(std::string_view name) const;

    // Changes the control directly, then repaints.
    template <class Change>
    void change(Change&& edit)
    {
        std::forward<Change>(edit)(*FControl);
        changed();
    }
    // Call after changing control() directly.
    void changed();

    // The message of the last failed paint; empty when the last paint worked.
    const QString& lastError() const { return FLastError; }

    // One page with the symbol at its screen size (96 pixels to the inch),
    // drawn at the printer's resolution. Errors raise quenzo::Exception.
    void print(QPrinter& printer);

    // The symbol with its quiet zones, measured.
    QSize sizeHint() const override;

signals:
    void propertyChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<TSymbolControl> FControl;
    QString FLastError;
};

} // namespace quenzo::qt
