#include "demo/ScreenValues.h"

#include "quenzo/frame/Properties.h"
#include "quenzo/frame/SymbolControl.h"

namespace quenzo::demo {

ScreenValues::ScreenValues(TSymbolControl& control) : FControl(control)
{
    for (const PropertyInfo& p : control.properties())
        if (!p.readOnly())
            FValues.emplace_back(p.name, p.get(control));
}

ScreenValues::~ScreenValues()
{
    const PropertyTable table = FControl.properties();
    for (const auto& [name, value] : FValues) {
        try {
            setProperty(FControl, table, name, value);
        } catch (...) {
            // A value the control gave as text reads back; should one not,
            // the others are still restored.
        }
    }
}

} // namespace quenzo::demo
