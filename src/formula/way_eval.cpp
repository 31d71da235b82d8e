// Evaluating a parsed formula, and the infix operators with Mod.
//
// The walk starts at the result node and evaluates each node after its
// arguments, left to right, on an explicit stack (a chain of thousands of
// operators needs no call stack). A node's value depends only on the draw,
// so it is kept for the rest of the call and a node shared by several names
// is evaluated once; the work and the size of every value are bounded, both
// counted in the characters of the values' texts. A value that is a list of
// whole numbers is worked on as its numbers (WayValue), any other as text.

#include <algorithm>
#include <cmath>

#include "formula/way.h"
#include "formula/way_internal.h"
#include "formula/way_values.h"

namespace kelton {

namespace way {

std::optional<WayFixed> FixedOf(QStringView item)
{
    WayDecimal d;
    if (!WayDecimal::Scan(item, d))
        return std::nullopt;
    return WayFixedOf(d);
}

std::optional<int64_t> IntegerOf(QStringView item, int64_t lo, int64_t hi)
{
    WayDecimal d;
    if (!WayDecimal::Scan(item, d))
        return std::nullopt;
    return WayIntegerOf(d, lo, hi);
}

bool FirstInteger(QStringView arg, int32_t def, Eval& ev, int32_t& out, int64_t lo, int64_t hi)
{
    const QStringView first = FirstNum(arg);
    if (first.isEmpty()) {
        out = def;
        return true;
    }
    const std::optional<int64_t> v = IntegerOf(first, lo, hi);
    if (!v) {
        ev.Fail(WayFault::Overflow);
        return false;
    }
    out = static_cast<int32_t>(*v);
    return true;
}

bool FirstInteger(const WayValue& arg, int32_t def, Eval& ev, int32_t& out, int64_t lo, int64_t hi)
{
    if (!arg.IsList())
        return FirstInteger(arg.Text(), def, ev, out, lo, hi);
    if (arg.Items().empty()) {
        out = def;
        return true;
    }
    const int32_t first = arg.Items().front();
    if (first < lo || first > hi) {
        ev.Fail(WayFault::Overflow);
        return false;
    }
    out = first;
    return true;
}

bool HasItem(const WayValue& arg)
{
    return arg.IsList() ? !arg.Items().empty() : !FirstNum(arg.Text()).isEmpty();
}

bool WholeInteger(const WayValue& arg, int32_t def, Eval& ev, int32_t& out, int64_t lo, int64_t hi)
{
    std::optional<int64_t> v;
    if (arg.IsList()) {
        // Only a bare single number is one number item.
        if (arg.Braced() || arg.Items().size() != 1) {
            out = def;
            return true;
        }
        const int32_t n = arg.Items().front();
        if (n >= lo && n <= hi)
            v = n;
    } else {
        WayDecimal d;
        if (!WayDecimal::Scan(arg.Text(), d)) {
            out = def;
            return true;
        }
        v = WayIntegerOf(d, lo, hi);
    }
    if (!v) {
        ev.Fail(WayFault::Overflow);
        return false;
    }
    out = static_cast<int32_t>(*v);
    return true;
}

QString JoinIntegers(std::span<const int32_t> values)
{
    if (values.empty())
        return QString();
    QString out;
    out.reserve(static_cast<qsizetype>(values.size()) * 4 + 2);
    out += QLatin1Char('{');
    for (size_t i = 0; i < values.size(); ++i) {
        if (i)
            out += QLatin1Char(';');
        out += QString::number(values[i]);
    }
    out += QLatin1Char('}');
    return out;
}

namespace {

// The items of both operands with their fixed-point values; false, with an
// overflow recorded, when one does not fit.
bool FixedItems(QStringView text, std::vector<QStringView>& items, std::vector<WayFixed>& values, Eval& ev)
{
    StrToNums(text, items);
    values.clear();
    values.reserve(items.size());
    for (QStringView item : items) {
        const std::optional<WayFixed> v = FixedOf(item);
        if (!v) {
            ev.Fail(WayFault::Overflow);
            return false;
        }
        values.push_back(*v);
    }
    return true;
}

QString Union(const QString& left, const QString& right)
{
    const QStringView a = CutBrace(left);
    const QStringView b = CutBrace(right);
    QString joined;
    joined.reserve(a.size() + b.size() + 1);
    joined += a;
    joined += QLatin1Char(';');
    joined += b;
    return JoinNums(StrToNums(joined));
}

// & ! #: items compared by their fixed-point values.
QString Compare(int16_t order, const QString& left, const QString& right, Eval& ev)
{
    std::vector<QStringView> a, b;
    std::vector<WayFixed> av, bv;
    if (!FixedItems(left, a, av, ev) || !FixedItems(right, b, bv, ev))
        return QString();
    auto sorted = [](std::vector<WayFixed> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    const std::vector<WayFixed> inB = sorted(bv);
    std::vector<QStringView> out;
    for (size_t i = 0; i < a.size(); ++i) {
        const bool found = std::binary_search(inB.begin(), inB.end(), av[i]);
        if (found == (order == kIntersect))
            out.push_back(a[i]);
    }
    if (order == kEither) {
        const std::vector<WayFixed> inA = sorted(av);
        for (size_t i = 0; i < b.size(); ++i) {
            if (!std::binary_search(inA.begin(), inA.end(), bv[i]))
                out.push_back(b[i]);
        }
    }
    return JoinNums(out);
}

// + - * / \: every item of the left operand with the first of the right.
QString Arithmetic(int16_t order, const QString& left, const QString& right, Eval& ev)
{
    const QStringView firstRight = FirstNum(right);
    if (firstRight.isEmpty())
        return QString();
    const std::optional<WayFixed> b = FixedOf(firstRight);
    if (!b)
        return ev.Fail(WayFault::Overflow);
    const bool divides = order == kDiv || order == kIntDiv;
    const double divisor = static_cast<double>(*b) / kWayFixedOne;
    if (divides && *b == 0)
        return QString(); // a quotient by zero is no number
    std::vector<QStringView> items;
    StrToNums(left, items);
    std::vector<QString> results;
    results.reserve(items.size());
    for (QStringView item : items) {
        const std::optional<WayFixed> a = FixedOf(item);
        if (!a)
            return ev.Fail(WayFault::Overflow);
        if (divides) {
            double q = static_cast<double>(*a) / kWayFixedOne / divisor;
            if (order == kIntDiv)
                q = std::trunc(q);
            results.push_back(WayDoubleText(q));
            continue;
        }
        const std::optional<WayFixed> r = order == kAdd   ? WayAdd(*a, *b)
                                          : order == kSub ? WaySub(*a, *b)
                                                          : WayMul(*a, *b);
        if (!r)
            return ev.Fail(WayFault::Overflow);
        results.push_back(WayFixedText(*r));
    }
    std::vector<QStringView> views(results.begin(), results.end());
    return JoinNums(views);
}

QString Mod(const QString& left, const QString& right, Eval& ev)
{
    const QStringView firstRight = FirstNum(right);
    if (firstRight.isEmpty())
        return left;
    WayDecimal d;
    WayDecimal::Scan(firstRight, d);
    d.Negative = false;
    const std::optional<int64_t> divisor = WayIntegerOf(d, 0, 32767);
    if (!divisor)
        return ev.Fail(WayFault::Overflow);
    if (*divisor == 0)
        return ev.Fail(WayFault::DivideByZero);
    std::vector<QStringView> items;
    StrToNums(left, items);
    std::vector<int32_t> out;
    out.reserve(items.size());
    for (QStringView item : items) {
        const std::optional<int64_t> a = IntegerOf(item, INT32_MIN, INT32_MAX);
        if (!a)
            return ev.Fail(WayFault::Overflow);
        int64_t r = *a % *divisor;
        if (r < 0)
            r += *divisor;
        out.push_back(static_cast<int32_t>(r));
    }
    return JoinIntegers(out);
}

// Whether a list holds a number: looked for plainly in a short list, by
// halving in a sorted copy of a long one.
class Membership {
public:
    explicit Membership(std::span<const int32_t> items) : m_items(items)
    {
        if (items.size() > kPlain) {
            m_sorted.assign(items.begin(), items.end());
            std::sort(m_sorted.begin(), m_sorted.end());
        }
    }
    bool Has(int32_t n) const
    {
        if (m_items.size() <= kPlain)
            return std::find(m_items.begin(), m_items.end(), n) != m_items.end();
        return std::binary_search(m_sorted.begin(), m_sorted.end(), n);
    }

private:
    static constexpr size_t kPlain = 16;
    std::span<const int32_t> m_items;
    std::vector<int32_t> m_sorted;
};

// The operators on lists, as on their texts: the items of both operands (a
// list's items are its numbers, all of them number items, and two are equal
// as texts exactly when they are equal as numbers); every result is written
// as JoinNums and JoinIntegers write, braced or the empty text. False when
// the result would not be a list (a quotient, a number beyond 32 bits):
// nothing is recorded, and the texts decide.
bool ListUnion(const WayValue& left, const WayValue& right, WayValue& out)
{
    std::vector<int32_t>& items = out.StartList();
    items.insert(items.end(), left.Items().begin(), left.Items().end());
    items.insert(items.end(), right.Items().begin(), right.Items().end());
    out.EndList(!items.empty());
    return true;
}

bool ListCompare(int16_t order, const WayValue& left, const WayValue& right, WayValue& out)
{
    const Membership inRight(right.Items());
    std::vector<int32_t>& items = out.StartList();
    for (int32_t n : left.Items()) {
        if (inRight.Has(n) == (order == kIntersect))
            items.push_back(n);
    }
    if (order == kEither) {
        const Membership inLeft(left.Items());
        for (int32_t n : right.Items()) {
            if (!inLeft.Has(n))
                items.push_back(n);
        }
    }
    out.EndList(!items.empty());
    return true;
}

// + - * \: whole numbers give whole numbers (a quotient truncated in double
// precision is the quotient truncated: the error of a 32-bit division is far
// below the distance to the next whole number).
bool ListArithmetic(int16_t order, const WayValue& left, const WayValue& right, WayValue& out)
{
    if (order == kDiv)
        return false;
    if (right.Items().empty()) {
        out.SetEmpty();
        return true;
    }
    const int64_t b = right.Items().front();
    if (order == kIntDiv && b == 0) {
        out.SetEmpty(); // a quotient by zero is no number
        return true;
    }
    std::vector<int32_t>& items = out.StartList();
    for (const int64_t a : left.Items()) {
        const int64_t r = order == kAdd ? a + b : order == kSub ? a - b : order == kMul ? a * b : a / b;
        if (r < INT32_MIN || r > INT32_MAX)
            return false;
        items.push_back(static_cast<int32_t>(r));
    }
    out.EndList(!items.empty());
    return true;
}

bool ListMod(const WayValue& left, const WayValue& right, Eval& ev, WayValue& out)
{
    if (right.Items().empty()) {
        out = left;
        return true;
    }
    const int64_t divisor = std::abs(int64_t{right.Items().front()});
    if (divisor > 32767) {
        ev.Fail(WayFault::Overflow);
        return true;
    }
    if (divisor == 0) {
        ev.Fail(WayFault::DivideByZero);
        return true;
    }
    std::vector<int32_t>& items = out.StartList();
    for (const int64_t a : left.Items()) {
        int64_t r = a % divisor;
        if (r < 0)
            r += divisor;
        items.push_back(static_cast<int32_t>(r));
    }
    out.EndList(!items.empty());
    return true;
}

bool OperateOnLists(int16_t order, const WayValue& left, const WayValue& right, Eval& ev, WayValue& out)
{
    switch (order) {
    case kUnion:
        return ListUnion(left, right, out);
    case kIntersect:
    case kExcept:
    case kEither:
        return ListCompare(order, left, right, out);
    case kMod:
        return ListMod(left, right, ev, out);
    default:
        return ListArithmetic(order, left, right, out);
    }
}

QString OperateOnTexts(int16_t order, const QString& left, const QString& right, Eval& ev)
{
    switch (order) {
    case kUnion:
        return Union(left, right);
    case kIntersect:
    case kExcept:
    case kEither:
        return Compare(order, left, right, ev);
    case kMod:
        return Mod(left, right, ev);
    default:
        return Arithmetic(order, left, right, ev);
    }
}

} // namespace

void Operate(int16_t order, Args args, Eval& ev, WayValue& out)
{
    const WayValue& left = *args[0];
    const WayValue& right = *args[1];
    if (left.IsList() && right.IsList() && OperateOnLists(order, left, right, ev, out))
        return;
    out.Assign(OperateOnTexts(order, left.Text(), right.Text(), ev));
}

} // namespace way

WayResult CWay::GetWayResult(int32_t sCurIss, IWayHistory* history)
{
    WayResult out;
    const size_t count = m_nodes.size();
    if (!m_parsed || count == 0 || static_cast<size_t>(m_resultNode) >= count)
        return out;

    static const WayValue kNotWritten;
    way::Eval ev;
    ev.CurIss = sCurIss;
    ev.History = history;
    // A node's value stays in its place for the rest of the call (and its
    // buffers for the next): an argument is a pointer to it. Without
    // keeping values, a node evaluated again puts the same value there.
    m_values.resize(count);
    m_known.assign(count, 0);
    m_frames.assign(1, Frame{m_resultNode, 0, 0});
    m_args.clear();
    int16_t failedOrder = -1;
    while (!m_frames.empty()) {
        Frame& f = m_frames.back();
        const Node& node = m_nodes[static_cast<size_t>(f.Node)];
        const int32_t paraCount = m_orders[static_cast<size_t>(node.Order)].ParaCount;
        if (f.Next < std::min(node.ParaCount, paraCount)) {
            const Para& p = m_paras[static_cast<size_t>(node.FirstPara + f.Next++)];
            if (p.Node < 0)
                m_args.push_back(m_numbers ? &p.Value : &p.Plain);
            else if (m_memoise && m_known[static_cast<size_t>(p.Node)])
                m_args.push_back(&m_values[static_cast<size_t>(p.Node)]);
            else
                m_frames.push_back(Frame{p.Node, 0, m_args.size()});
            continue;
        }
        // Arguments not written are empty.
        m_args.resize(f.Base + static_cast<size_t>(paraCount), &kNotWritten);
        const way::Args args(m_args.data() + f.Base, static_cast<size_t>(paraCount));
        int64_t read = 1;
        for (const WayValue* a : args)
            read += a->Size();
        if (!ev.Charge(read))
            break;
        WayValue& value = m_values[static_cast<size_t>(f.Node)];
        if (node.Order == way::kIdentity)
            value = *args[0];
        else if (node.Order <= way::kMod)
            way::Operate(node.Order, args, ev, value);
        else if (node.Order < way::kInt)
            way::HistoryFunction(node.Order, args, ev, value);
        else
            way::ValueFunction(node.Order, args, ev, value);
        if (!m_numbers)
            value.ToText();
        if (!ev.Failed() && value.Size() > kMaxValueChars)
            ev.Fail(WayFault::ValueTooLarge);
        if (ev.Failed()) {
            failedOrder = node.Order;
            break;
        }
        if (!ev.Charge(value.Size()))
            break;
        m_args.resize(f.Base);
        const size_t done = static_cast<size_t>(f.Node);
        m_frames.pop_back();
        m_known[done] = 1;
        m_args.push_back(&m_values[done]);
    }
    if (ev.Failed()) {
        out.Fault = ev.Fault;
        out.FaultOrder = ev.Fault == WayFault::Budget ? int16_t(-1) : failedOrder;
        out.Cause = FaultText(out.Fault, out.FaultOrder);
        return out;
    }
    out.Value = m_args.back()->Text();
    return out;
}

} // namespace kelton
