#pragma once
// Keeps a control's values while it prints. Printing gives the control the
// printer's module sizes and offsets (one tenth of the page) and lets it
// work out sizes such as the bar height for them; left in the control, the
// next Refresh would paint outside the image. This takes every writable
// property as text from the control's property table when it is made and
// writes them back when it goes.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quenzo {
class TSymbolControl;
}

namespace quenzo::demo {

class ScreenValues {
public:
    explicit ScreenValues(TSymbolControl& control);
    ~ScreenValues();
    ScreenValues(const ScreenValues&) = delete;
    ScreenValues& operator=(const ScreenValues&) = delete;

private:
    TSymbolControl& FControl;
    std::vector<std::pair<std::string_view, std::string>> FValues;
};

} // namespace quenzo::demo
