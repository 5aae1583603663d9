/*
 * Builds a form's widgets from its FormLayout table and copies the values of bound fields into a
 * symbol control's properties. The constructor sizes the window, runs build() and then centres it
 * if asked. build() walks the table in order, creates each entry's widget and records it by name
 * in FComponents, where the typed accessors find it. copyFields() and copyField() pass each bound
 * component to copy(), which finds the property in the control's property table, turns the
 * widget's state into a string and hands it to setProperty.
 */
#include "demo/FormTable.h"

#include "demo/FormBuilder.h"
#include "quenzo/frame/Exception.h"
#include "quenzo/frame/Properties.h"
#include "quenzo/frame/SymbolControl.h"
#include "quenzo/frame/Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace quenzo::demo {
namespace {

Qt::WindowFlags flagsOf(const FormLayout& layout)
{
    // Only the stay-on-top hint comes from the layout; otherwise no extra flags are asked for.
    return layout.stayOnTop ? Qt::WindowStaysOnTopHint : Qt::WindowFlags{};
}

// qobject_cast yields null for a widget of another kind, so a wrong kind throws just like a
// missing name.
template <class W>
W* componentAs(const std::map<std::string, QWidget*, std::less<>>& components, const char* name)
{
    // The map's comparator std::less<> is transparent, so the string_view looks up without
    // building a std::string.
    const auto found = components.find(std::string_view(name));
    W* widget = found == components.end() ? nullptr : qobject_cast<W*>(found->second);
    if (!widget)
        throw Exception(std::string("The form has no component ") + name + " of that kind");
    return widget;
}

} // namespace

TableForm::TableForm(const FormLayout& layout)
    : DemoForm(layout.name, QString::fromLatin1(layout.caption), flagsOf(layout)), FLayout(layout)
{
    if (layout.clientSize)
        setClientSize(this, layout.width, layout.height);
    else
        setOuterSize(this, layout.width, layout.height);
    build();
    if (layout.centred)
        centreOnScreen(this);
}

void TableForm::build()
{
    for (const Component& c : FLayout.components) {
        QWidget* parent = this;
        // The page control must already be built, so a Pages entry has to come before every
        // component on its tabs; with two tabs, page 2 throws.
        if (c.page >= 0) {
            if (!FPages || c.page >= FPages->count())
                throw Exception(std::string("The form's component ") + c.name + " stands on a page the form lacks");
            parent = FPages->widget(c.page);
        }
        const QRect geometry(c.x, c.y, c.width, c.height);
        const QString text = QString::fromUtf8(c.text);
        QWidget* widget = nullptr;
        switch (c.kind) {
        case ComponentKind::Label:
            widget = addLabel(parent, c.name, text, c.x, c.y);
            break;
        case ComponentKind::Edit:
            widget = addEdit(parent, c.name, text, geometry);
            break;
        case ComponentKind::Combo: {
            // A null items function gives an empty box; the text becomes the placeholder shown
            // while nothing is selected.
            QComboBox* combo = addCombo(parent, c.name, c.items ? c.items() : QStringList{}, geometry);
            combo->setPlaceholderText(text);
            widget = combo;
            break;
        }
        case ComponentKind::CheckBox: {
            QCheckBox* check = addCheckBox(parent, c.name, text, geometry);
            check->setChecked(c.checked);
            widget = check;
            break;
        }
        case ComponentKind::Button:
            widget = addButton(parent, c.name, text, geometry);
            break;
        case ComponentKind::Image:
            widget = addImage(c.name, geometry);
            break;
        case ComponentKind::Pages: {
            FPages = new QTabWidget(parent);
            FPages->setObjectName(QString::fromLatin1(c.name));
            FPages->setGeometry(geometry);
            const QStringList tabs = c.items ? c.items() : QStringList{};
            for (int i = 0; i < tabs.size(); ++i) {
                auto* sheet = new QWidget;
                sheet->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));
                FPages->addTab(sheet, tabs[i]);
            }
            FPages->setCurrentIndex(c.shownPage);
            widget = FPages;
            break;
        }
        }
        // emplace keeps an existing entry, so with a duplicate name every lookup finds the first
        // widget built under it.
        FComponents.emplace(c.name, widget);
    }
}

void TableForm::copyFields(TSymbolControl& control)
{
    // Fields without a property or with Binding::None are skipped; the rest are written in table
    // order, so a later field bound to the same property wins.
    for (const Component& c : FLayout.components)
        if (c.property && c.binding != Binding::None)
            copy(control, c);
}

void TableForm::copyField(TSymbolControl& control, const char* property)
{
    // Every field bound to the named property is written; a name no field uses writes nothing.
    for (const Component& c : FLayout.components)
        if (c.property && c.binding != Binding::None && std::string_view(c.property) == property)
            copy(control, c);
}

void TableForm::copy(TSymbolControl& control, const Component& c)
{
    const PropertyTable table = control.properties();
    const PropertyInfo* info = findProperty(table, c.property);
    if (!info)
        throw Exception(std::string("The form's field ") + c.name + " names no property " + c.property);
    std::string value;
    switch (c.binding) {
    case Binding::None:
        return;
    case Binding::Text:
        value = toUtf8(fieldText(edit(c.name)));
        break;
    case Binding::Number:
        value = std::to_string(fieldValue(edit(c.name)));
        break;
    case Binding::Checked:
        value = checkBox(c.name)->isChecked() ? "true" : "false";
        break;
    case Binding::Index: {
        const QComboBox* box = combo(c.name);
        const int index = box->currentIndex();
        // currentIndex is -1 while nothing is selected; without whenNone the property keeps its
        // value.
        if (index < 0 && !c.whenNone)
            return; // unchanged while nothing is selected
        // whenNone is used as it stands, not scaled; otherwise, with scale 100 and offset 200,
        // index 1 gives 1 x 100 + 200 = 300.
        const int number = index < 0 ? *c.whenNone : index * c.scale + c.offset;
        if (info->type == PropertyType::Enumeration) {
            // For an enumeration the number is an ordinal into enumNames and that name is written;
            // with three names, 3 or -1 throws.
            if (number < 0 || number >= static_cast<int>(info->enumNames.size()))
                throw Exception(std::string(c.property) + ": the item \"" + box->currentText().toStdString() +
                                "\" of " + c.name + " stands for no value");
            value = std::string(info->enumNames[static_cast<std::size_t>(number)]);
        } else {
            value = std::to_string(number);
        }
        break;
    }
    }
    quenzo::setProperty(control, table, c.property, value);
}

QWidget* TableForm::component(const char* name) const { return componentAs<QWidget>(FComponents, name); }
QLineEdit* TableForm::edit(const char* name) const { return componentAs<QLineEdit>(FComponents, name); }
QComboBox* TableForm::combo(const char* name) const { return componentAs<QComboBox>(FComponents, name); }
QCheckBox* TableForm::checkBox(const char* name) const { return componentAs<QCheckBox>(FComponents, name); }
QPushButton* TableForm::button(const char* name) const { return componentAs<QPushButton>(FComponents, name); }
TImage* TableForm::image(const char* name) const { return componentAs<TImage>(FComponents, name); }

} // namespace quenzo::demo
