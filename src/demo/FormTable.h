#pragma once
// Forms as data: a form's components (kind, name, caption, items, position,
// size) stand in one table that the form builder reads. A field that feeds
// the symbol control names the control's property; copyFields() writes every
// such field into the control through the control's property table, in the
// table's order, so a form's own code is only what its handlers do beyond
// copying fields.
#include "demo/DemoForm.h"
#include "demo/FormBuilder.h"

#include <QPushButton>
#include <QStringList>

#include <map>
#include <optional>
#include <span>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace quenzo::demo {

enum class ComponentKind {
    Label,
    Edit,     // text: the initial content
    Combo,    // items; text: what the box shows while nothing is selected
    CheckBox, // text: the caption; checked: its initial state
    Button,
    Image,
    Pages, // a page control; items: the tab captions, its tab sheets named TabSheet1, TabSheet2, ...
};

// How a field's value goes into its property.
enum class Binding {
    None,
    Text,    // the edit's text
    Number,  // the edit's text read as a number (the valid leading part, 0 if none)
    Index,   // the combo box's selected index x scale + offset (an enumeration's ordinal)
    Checked, // the check box's state
};

using ItemList = QStringList (*)();

struct Component {
    ComponentKind kind;
    const char* name;
    const char* text = "";
    int x = 0, y = 0, width = 0, height = 0; // a label's size follows its caption
    int page = -1; // the tab sheet of the form's page control it stands on; -1: the form itself
    ItemList items = nullptr;
    const char* property = nullptr; // the control's property the field is copied into
    Binding binding = Binding::None;
    int scale = 1;
    int offset = 0;
    // Index binding while nothing is selected: this value, or the property unchanged when none is given.
    std::optional<int> whenNone = std::nullopt;
    bool checked = false;
    int shownPage = 0; // a page control: the tab shown first
};

struct FormLayout {
    const char* name;
    const char* caption;
    int width, height;
    bool clientSize; // the size is the client area's, else the window's with its frame
    bool centred;
    bool stayOnTop;
    std::span<const Component> components;
};

// Shorthands for the tables. A field's label stands left of it, at labelX,
// on the field's line.
constexpr Component label(const char* name, const char* caption, int x, int y, int page = -1)
{
    return {.kind = ComponentKind::Label, .name = name, .text = caption, .x = x, .y = y, .page = page};
}
constexpr Component button(const char* name, const char* caption, int x, int y, int width = 75, int height = 25)
{
    return {.kind = ComponentKind::Button, .name = name, .text = caption, .x = x, .y = y, .width = width, .height = height};
}

// Fields stand 20 pixels high, their caption's label above them: a line of
// caption and field is 37 pixels, the field 15 pixels below its caption.
inline constexpr int FieldHeight = 20;
constexpr Component edit(const char* name, const char* text, int x, int y, int width, int page,
                         const char* property = nullptr, Binding binding = Binding::Number)
{
    return {.kind = ComponentKind::Edit, .name = name, .text = text, .x = x, .y = y, .width = width,
            .height = FieldHeight, .page = page, .property = property, .binding = property ? binding : Binding::None};
}
// A combo box bound to `property`: the selected index x scale + offset;
// while nothing is selected `whenNone`, or the property unchanged without it.
constexpr Component combo(const char* name, ItemList items, int x, int y, int width, int page,
                          const char* property = nullptr, std::optional<int> whenNone = std::nullopt, int scale = 1,
                          int offset = 0, const char* shown = "")
{
    return {.kind = ComponentKind::Combo, .name = name, .text = shown, .x = x, .y = y, .width = width,
            .height = FieldHeight, .page = page, .items = items, .property = property,
            .binding = property ? Binding::Index : Binding::None, .scale = scale, .offset = offset,
            .whenNone = whenNone};
}
constexpr Component check(const char* name, const char* caption, int x, int y, int width, int page,
                          const char* property = nullptr, bool checked = false)
{
    return {.kind = ComponentKind::CheckBox, .name = name, .text = caption, .x = x, .y = y, .width = width,
            .height = FieldHeight, .page = page, .property = property,
            .binding = property ? Binding::Checked : Binding::None, .checked = checked};
}
constexpr Component image(const char* name, int x, int y, int width, int height)
{
    return {.kind = ComponentKind::Image, .name = name, .x = x, .y = y, .width = width, .height = height};
}
constexpr Component pages(const char* name, ItemList tabs, int x, int y, int width, int height, int shownPage = 0)
{
    return {.kind = ComponentKind::Pages, .name = name, .x = x, .y = y, .width = width, .height = height,
            .items = tabs, .shownPage = shownPage};
}

class TableForm : public DemoForm {
    Q_OBJECT
public:
    explicit TableForm(const FormLayout& layout);

    const FormLayout& layout() const { return FLayout; }

protected:
    // Copies every bound field into the control, in the table's order.
    void copyFields(TSymbolControl& control);
    // Writes the fields bound to `property` only.
    void copyField(TSymbolControl& control, const char* property);

    QWidget* component(const char* name) const;
    QLineEdit* edit(const char* name) const;
    QComboBox* combo(const char* name) const;
    QCheckBox* checkBox(const char* name) const;
    QPushButton* button(const char* name) const;
    TImage* image(const char* name) const;

    // Runs the handler on every click of the named button (see onClick).
    template <class Form>
    void onClickOf(const char* name, void (Form::*handler)())
    {
        onClick(button(name), static_cast<Form*>(this), handler);
    }

private:
    void build();
    void copy(TSymbolControl& control, const Component& c);

    const FormLayout& FLayout;
    QTabWidget* FPages = nullptr;
    std::map<std::string, QWidget*, std::less<>> FComponents;
};

} // namespace quenzo::demo
