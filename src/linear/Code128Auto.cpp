// Code 128 with Code128Set "AUTO": the start set, switches and shifts that
// give the fewest symbol characters (so the fewest modules), found by a
// shortest-path search over (position, code set). Digit pairs go in set C,
// a single character of the other set takes SHIFT when that is shorter.
#include "linear/Code128Tables.h"
#include "linear/Encoders.h"
#include "quenzo/core/Exception.h"

#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace quenzo::linear {

namespace {

enum Set : int { A, B, C };
constexpr int Sets = 3;
constexpr int Unreached = INT_MAX / 4;

// Function characters written as input characters (as for the other sets).
constexpr char16_t fnc1 = 202; // Ê
constexpr char16_t fnc2 = 197; // Å
constexpr char16_t fnc3 = 196; // Ä

constexpr int shift = 98;
constexpr int codeC = 99;
constexpr int fnc1Value = 102;

// Value of the character in set A or B, -1 when the set lacks it.
int valueIn(Set set, char16_t c)
{
    if (c == fnc1)
        return fnc1Value;
    if (c == fnc2 || c == fnc3)
        return set == C ? -1 : c == fnc2 ? 97 : 96;
    if (set == C)
        return -1;
    if (c >= 32 && c <= 95)
        return c - 32;
    if (set == A)
        return c < 32 ? c + 64 : -1;
    return c >= 96 && c <= 127 ? c - 32 : -1;
}

// The value that switches from one set to another (CODE A, CODE B, CODE C).
int switchValue(Set to)
{
    if (to == C)
        return codeC;
    if (to == A)
        return 101; // CODE A in sets B and C
    return 100; // CODE B in sets A and C
}

bool isFunction(char16_t c) { return c == fnc1 || c == fnc2 || c == fnc3; }

void check(std::u16string_view data)
{
    for (std::size_t i = 0; i < data.size(); ++i) {
        const char16_t c = data[i];
        if (c == 199 || c == 200 || c == 201)
            throw Exception("Code 128: character " + std::string(c == 199 ? "\xc3\x87" : c == 200 ? "\xc3\x88" : "\xc3\x89") +
                            " at position " + std::to_string(i + 1) +
                            " switches code sets by hand, which Code128Set AUTO does itself; choose the set A, B or C "
                            "to switch by hand");
        if (valueIn(A, c) < 0 && valueIn(B, c) < 0)
            rejectCharacter("Code 128", c, i,
                            "ASCII 0 to 127 and the function characters \xc3\x8a \xc3\x85 \xc3\x84");
    }
}

struct Back {
    std::int8_t from = -1; // set before the step (after any switch at that position)
    std::int8_t length = 0; // characters the step took (1 or 2)
    bool shifted = false;
};

// One position of the search: cost[s] the symbol characters for the data
// before it ending in set s, before any switch there; ready[s] after the
// switches there, reached from switchedFrom[s]; back[s] the step that
// reached cost[s].
struct Node {
    std::array<int, Sets> cost;
    std::array<int, Sets> ready;
    std::array<Back, Sets> back;
    std::array<std::int8_t, Sets> switchedFrom;
};

void reset(Node& node) { node.cost.fill(Unreached); }

// The shortest-path search from the start to every position. `at(i)` gives
// the node of position i: all positions kept for the way back, or only the
// three the search looks at when just the length is wanted. Returns the
// cheapest set at the end (set B for an empty symbol).
template <class At>
int search(std::u16string_view data, At at)
{
    const std::size_t n = data.size();
    reset(at(0));
    at(0).cost.fill(0); // the start character chooses the first set
    if (n >= 1)
        reset(at(1));
    for (std::size_t i = 0; i <= n; ++i) {
        Node& node = at(i);
        if (i + 2 <= n)
            reset(at(i + 2)); // nothing has reached it yet
        node.ready = node.cost;
        for (int s = 0; s < Sets; ++s)
            node.switchedFrom[static_cast<std::size_t>(s)] = static_cast<std::int8_t>(s);
        if (i > 0)
            for (int to = 0; to < Sets; ++to)
                for (int from = 0; from < Sets; ++from)
                    if (from != to && node.cost[static_cast<std::size_t>(from)] + 1 < node.ready[static_cast<std::size_t>(to)]) {
                        node.ready[static_cast<std::size_t>(to)] = node.cost[static_cast<std::size_t>(from)] + 1;
                        node.switchedFrom[static_cast<std::size_t>(to)] = static_cast<std::int8_t>(from);
                    }
        if (i == n)
            break;
        const char16_t c = data[i];
        auto relax = [&](int from, std::size_t length, int to, int added, bool shifted) {
            const int total = node.ready[static_cast<std::size_t>(from)] + added;
            Node& target = at(i + length);
            if (total < target.cost[static_cast<std::size_t>(to)]) {
                target.cost[static_cast<std::size_t>(to)] = total;
                target.back[static_cast<std::size_t>(to)] = {static_cast<std::int8_t>(from),
                                                             static_cast<std::int8_t>(length), shifted};
            }
        };
        for (Set s : {A, B}) {
            const Set other = s == A ? B : A;
            if (valueIn(s, c) >= 0)
                relax(s, 1, s, 1, false);
            else if (valueIn(other, c) >= 0)
                relax(s, 1, s, 2, true);
        }
        if (c == fnc1)
            relax(C, 1, C, 1, false);
        else if (i + 1 < n && isDigit(c) && isDigit(data[i + 1]))
            relax(C, 2, C, 1, false);
    }
    const Node& last = at(n);
    int best = B;
    for (int s = 0; s < Sets; ++s)
        if (last.cost[static_cast<std::size_t>(s)] < last.cost[static_cast<std::size_t>(best)])
            best = s;
    return best;
}

// An even number of digits, the commonest Code 128 data (shipment and serial
// numbers): set C from the start is the only shortest way. It takes n / 2
// characters; any digit in set A or B costs a whole character, and the odd
// run of set C digits it leaves costs half a character more at least, or a
// switch: n / 2 + 1 or more. So the search would find exactly START C and the
// digit pairs, which are written here without it.
bool evenDigits(std::u16string_view data)
{
    if (data.size() % 2 != 0 || data.empty())
        return false;
    for (const char16_t c : data)
        if (!isDigit(c))
            return false;
    return true;
}

} // namespace

std::size_t code128AutoLength(std::u16string_view data, bool checkCharacter)
{
    check(data);
    if (evenDigits(data))
        return 1 + data.size() / 2 + (checkCharacter ? 1 : 0) + 1;
    // Every step reaches at most two positions ahead: three nodes in turn.
    std::array<Node, 3> ring;
    const auto at = [&](std::size_t i) -> Node& { return ring[i % 3]; };
    const int best = search(data, at);
    const auto characters = static_cast<std::size_t>(at(data.size()).cost[static_cast<std::size_t>(best)]);
    return 1 + characters + (checkCharacter ? 1 : 0) + 1; // start, data, check, stop
}

Code128Values code128AutoValues(std::u16string_view data, bool checkCharacter)
{
    check(data);
    const std::size_t n = data.size();
    if (evenDigits(data)) {
        Code128Values out;
        out.startSet = u"C";
        out.values.reserve(n / 2 + 3);
        out.values.push_back(code128::startC);
        std::int64_t sum = code128::startC;
        for (std::size_t i = 0; i < n; i += 2) {
            const int pair = (data[i] - u'0') * 10 + (data[i + 1] - u'0');
            sum += static_cast<std::int64_t>(pair) * static_cast<std::int64_t>(out.values.size());
            out.values.push_back(pair);
        }
        if (checkCharacter)
            out.values.push_back(static_cast<int>(sum % code128::checkModulus));
        out.values.push_back(code128::stop);
        out.human.assign(data);
        return out;
    }
    return code128SearchValues(data, checkCharacter);
}

Code128Values code128SearchValues(std::u16string_view data, bool checkCharacter)
{
    check(data);
    const std::size_t n = data.size();
    std::vector<Node> nodes(n + 1);
    const int best = search(data, [&](std::size_t i) -> Node& { return nodes[i]; });

    // Back from the cheapest end: the steps, then the values in order.
    struct Step {
        std::size_t at;
        Set switchedFrom, set;
        bool shifted;
        int length;
    };
    std::vector<Step> steps;
    steps.reserve(n);
    std::size_t i = n;
    int set = best;
    while (i > 0) {
        const Back& b = nodes[i].back[static_cast<std::size_t>(set)];
        const std::size_t at = i - static_cast<std::size_t>(b.length);
        const int before = nodes[at].switchedFrom[static_cast<std::size_t>(b.from)];
        steps.push_back({at, static_cast<Set>(before), static_cast<Set>(b.from), b.shifted, b.length});
        set = before;
        i = at;
    }
    const Set start = steps.empty() ? B : static_cast<Set>(set);

    Code128Values out;
    out.startSet = std::u16string(1, static_cast<char16_t>(u'A' + start));
    out.values.reserve(2 * n + 4);
    out.human.reserve(n);
    out.values.push_back(start == A ? code128::startA : start == B ? code128::startB : code128::startC);
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        if (it->switchedFrom != it->set)
            out.values.push_back(switchValue(it->set));
        const char16_t c = data[it->at];
        if (it->set == C) {
            out.values.push_back(c == fnc1 ? fnc1Value : (c - u'0') * 10 + (data[it->at + 1] - u'0'));
        } else if (it->shifted) {
            out.values.push_back(shift);
            out.values.push_back(valueIn(it->set == A ? B : A, c));
        } else {
            out.values.push_back(valueIn(it->set, c));
        }
        if (!isFunction(c))
            out.human.append(data.substr(it->at, static_cast<std::size_t>(it->length)));
    }
    std::int64_t sum = out.values[0];
    for (std::size_t k = 1; k < out.values.size(); ++k)
        sum += static_cast<std::int64_t>(out.values[k]) * static_cast<std::int64_t>(k);
    if (checkCharacter)
        out.values.push_back(static_cast<int>(sum % code128::checkModulus));
    out.values.push_back(code128::stop);
    return out;
}

} // namespace quenzo::linear
