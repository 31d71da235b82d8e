#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <QString>

namespace kelton {

// A value of the formula language as an evaluation holds it. Values are
// number-set texts (way_values.h), and most of those an evaluation makes are
// lists of whole numbers written plainly, as the history functions write
// them: "{1;5;9}", "{}", "7", the empty text. Such a value is held as its
// numbers, and its text is made only when it is asked for; any other value
// ("{05;7}", "3.5", "{ 1; 2}", "1e3") is held as its text. Either way a value
// stands for exactly one text, and every function gives for a list what it
// gives for the list's text.
class WayValue {
public:
    // The empty text.
    WayValue() = default;

    // The value of a text: a list when the text is exactly how the list is
    // written (numbers in -2147483648..2147483647, written plainly: no
    // blanks, no "+", no leading zero, no "-0"; ";" between them; in braces
    // or bare), else the text itself.
    void Assign(QString text);
    // The text itself, even where it is a list's.
    void SetText(QString text);

    bool IsList() const { return m_list; }
    // A list's numbers, and whether its text is braced ("{1;2}", "{}") or
    // bare ("1;2", "7", the empty text).
    std::span<const int32_t> Items() const { return m_items; }
    bool Braced() const { return m_braced; }
    // A list's text with no item: "" or "{}".
    bool NoItems() const { return m_list && m_items.empty(); }

    // The text, made from the numbers for a list.
    QString Text() const;
    // The length of the text, made or not.
    int64_t Size() const { return m_size; }

    // A list, filled in two steps: the numbers, emptied, to be appended to;
    // then the braces, which also settle the text's length.
    std::vector<int32_t>& StartList()
    {
        m_list = true;
        m_braced = false;
        m_text = QString();
        m_items.clear();
        m_size = 0;
        return m_items;
    }
    void EndList(bool braced);
    // A list at once.
    void SetList(std::span<const int32_t> items, bool braced)
    {
        StartList().assign(items.begin(), items.end());
        EndList(braced);
    }
    // The empty text.
    void SetEmpty()
    {
        StartList();
        EndList(false);
    }
    // One bare number: "7".
    void SetNumber(int32_t n)
    {
        StartList().push_back(n);
        EndList(false);
    }
    // A list's text held as text: every function then works on it as text.
    void ToText();

private:
    bool m_list = true;
    bool m_braced = false;
    std::vector<int32_t> m_items;
    QString m_text;
    int64_t m_size = 0;
};

} // namespace kelton
