// String lists: the text forms, name-value access, sorting and duplicates, attached objects,
// notifications and encodings. Expected texts of CommaText and Text were checked against the
// Free Pascal run-time library where it agrees with the platform.
#include "Exceptions.h"
#include "StringList.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Flattens the list so that one EXPECT_EQ compares count, order and contents together. Attached
// objects and list settings take no part in that comparison.
QStringList Lines(const TStrings &list)
{
    return list.ToStringList();
}

// Used in failure messages only: {"a", "", "b"} prints as <a||b>. An empty list and a list of one
// empty line both print as <>, so the comparison itself is made on the QStringList.
std::string Show(const QStringList &lines)
{
    return ("<" + lines.join(QStringLiteral("|")) + ">").toStdString();
}

// Counts its own destructions, to see what an owning list frees.
class CountedObject : public TObject
{
public:
    // The counter is held by reference, so it must outlive the object. The tests declare the
    // counter ahead of the list or object that uses it.
    explicit CountedObject(int &counter) : FCounter(counter) {}
    ~CountedObject() override { ++FCounter; }

private:
    int &FCounter;
};

// Runs the action and returns the message of the E it throws. E has to be named by the caller,
// while F is deduced. An exception of an unrelated type passes through and fails the test, and an
// action that throws nothing yields a text that no expected message equals.
template <typename E, typename F>
QString MessageOf(F &&action)
{
    try {
        action();
    } catch (const E &e) {
        return e.Message();
    }
    return QStringLiteral("(no exception)");
}

} // namespace

// CR LF counts as one break, and a lone CR or LF as one each. A break at the end closes the last
// line and opens no further one, so "a\r\nb\r\n" is two lines. In "a\r\r\n" the first CR ends "a"
// and the CR LF then ends an empty line, giving {"a", ""}.
TEST(StringList, SetTextSplitsAtEveryLineBreakKind)
{
    struct Case
    {
        const char *text;
        QStringList lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"d\n\re", {"d", "", "e"}},                 // LF then CR: an empty line between
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"\r\n", {""}},
        {"a\r\r\n", {"a", ""}},
    };
    for (const Case &c : cases) {
        TStringList list;
        list.SetText(QString::fromUtf8(c.text));
        EXPECT_EQ(Lines(list), c.lines) << c.text;
    }
}

// The break follows the last line too, which is what keeps an empty line visible: "a", "" and "你好"
// give three breaks. A list without lines gives an empty text, not a single break.
TEST(StringList, TextEndsEveryLineWithCrLf)
{
    TStringList list;
    EXPECT_EQ(list.Text(), QString());
    list.Add(QStringLiteral("a"));
    list.Add(QString());
    list.Add(QStringLiteral("你好"));
    EXPECT_EQ(list.Text(), QStringLiteral("a\r\n\r\n你好\r\n"));
    // Another line break joins and splits with that text.
    list.SetLineBreak(QStringLiteral("|"));
    EXPECT_EQ(list.Text(), QStringLiteral("a||你好|"));
    // Once a break of its own is set, the list splits at nothing else: the CR LF here is ordinary
    // content and stays inside the second line.
    list.SetText(QStringLiteral("x|y\r\nz"));
    EXPECT_EQ(Lines(list), QStringList({"x", "y\r\nz"}));
}

// Loose reading: blanks around an item are dropped, and a blank between two items separates them
// as a comma does. A closing quote ends its item even with no comma after it, so "ab"cd reads as
// two items. A trailing comma opens one more empty item, whereas a text that is empty or all
// blanks has no items.
TEST(StringList, CommaTextReading)
{
    struct Case
    {
        const char *text;
        QStringList lines;
    };
    const Case cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {" a , b ,c ", {"a", "b", "c"}},
        {"\"a b\",c", {"a b", "c"}},
        {"\"ab\"cd,e", {"ab", "cd", "e"}},
        {"a b c", {"a", "b", "c"}},             // blanks separate items too
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {",", {"", ""}},
        {"\"a\"\"b\",c", {"a\"b", "c"}},
        {"\"unterminated", {"unterminated"}},
        {"", {}},
        {"  ", {}},
        {"a, ,b", {"a", "", "b"}},
        {"\"\",x", {"", "x"}},
        {"\"逗号,在内\",宋体", {"逗号,在内", "宋体"}},
    };
    for (const Case &c : cases) {
        TStringList list;
        list.SetCommaText(QString::fromUtf8(c.text));
        EXPECT_EQ(Lines(list), c.lines) << c.text << " gave " << Show(Lines(list));
    }
}

// An item is quoted when it holds a blank, a control character such as the tab, a comma or a
// quote, and a quote inside it is doubled. An empty line among others is written as nothing
// between commas. A list of just one empty line has to be written as "", because an empty text
// would read back as no lines.
TEST(StringList, CommaTextWritingQuotesWhatWouldNotReadBack)
{
    struct Case
    {
        QStringList lines;
        const char *text;
    };
    const Case cases[] = {
        {{"a b", "", "x,y", "q\"r", "plain", "\ttab"}, "\"a b\",,\"x,y\",\"q\"\"r\",plain,\"\ttab\""},
        {{""}, "\"\""},
        {{"a", ""}, "a,"},
        {{}, ""},
        {{"C:\\Program Files\\x.qv3", "d.qv3"}, "\"C:\\Program Files\\x.qv3\",d.qv3"},
    };
    for (const Case &c : cases) {
        TStringList list;
        list.AddStrings(c.lines);
        EXPECT_EQ(list.CommaText(), QString::fromUtf8(c.text)) << Show(c.lines);
        // What is written reads back as the same lines.
        TStringList back;
        back.SetCommaText(list.CommaText());
        EXPECT_EQ(Lines(back), c.lines) << c.text;
    }
}

TEST(StringList, DelimitedTextUsesDelimiterQuoteAndStrictness)
{
    TStringList list;
    list.SetDelimiter(QLatin1Char(';'));
    list.SetQuoteChar(QLatin1Char('\''));
    // Loose mode still breaks at blanks although the delimiter is now a semicolon, so "a b"
    // becomes two items. The semicolon inside 'c;d' survives because the custom quote protects it.
    list.SetDelimitedText(QStringLiteral("a b;'c;d';e"));
    EXPECT_EQ(Lines(list), QStringList({"a", "b", "c;d", "e"}));
    EXPECT_EQ(list.DelimitedText(), QStringLiteral("a;b;'c;d';e"));

    // In strict mode the delimiter alone separates. Blanks belong to the item, including those at
    // its ends, and need no quotes when written, so the text comes back unchanged.
    list.SetStrictDelimiter(true);
    list.SetDelimitedText(QStringLiteral(" a b ; c "));
    EXPECT_EQ(Lines(list), QStringList({" a b ", " c "}));
    EXPECT_EQ(list.DelimitedText(), QStringLiteral(" a b ; c "));
    // The comma text is independent of these settings, and leaves them alone.
    EXPECT_EQ(list.CommaText(), QStringLiteral("\" a b \",\" c \""));
    EXPECT_EQ(list.Delimiter(), QLatin1Char(';'));
    EXPECT_TRUE(list.StrictDelimiter());

    // A bare NUL separates like a blank in the loose reading (it once made the reader add empty
    // items without end); a NUL inside an item is written quoted and read back.
    TStringList loose;
    loose.SetCommaText(QStringLiteral("a b,c") + QChar(0) + QStringLiteral("d,") + QChar(0));
    // The NUL between c and d separates them as a blank would. The text ends in a comma followed
    // by a NUL, and no fifth, empty item comes of it.
    EXPECT_EQ(Lines(loose), QStringList({"a", "b", "c", "d"}));
    const QString withNul = QStringLiteral("x") + QChar(0) + QStringLiteral("y");
    loose.Clear();
    loose.Add(withNul);
    loose.Add(QStringLiteral("z"));
    const QString written = loose.CommaText();
    EXPECT_EQ(written, QStringLiteral("\"") + withNul + QStringLiteral("\",z"));
    loose.SetCommaText(written);
    EXPECT_EQ(Lines(loose), QStringList({withNul, "z"}));
}

// A line is split at its first separator, so "k=a=b" has the name "k" and the value "a=b". A line
// without a separator has neither name nor value, and "=x" has a value under an empty name. The
// later steps edit this same list, so their indexes depend on the edits before them.
TEST(StringList, NamesValuesAndValueFromIndex)
{
    TStringList list;
    list.SetText(QStringLiteral("Name=v\r\nabc\r\n=x\r\nk=a=b\r\nname=second\r\n"));
    struct Case
    {
        int index;
        const char *name;
        const char *value;
    };
    const Case cases[] = {{0, "Name", "v"}, {1, "", ""}, {2, "", "x"}, {3, "k", "a=b"}, {4, "name", "second"}};
    for (const Case &c : cases) {
        EXPECT_EQ(list.Names(c.index), QString::fromUtf8(c.name)) << c.index;
        EXPECT_EQ(list.ValueFromIndex(c.index), QString::fromUtf8(c.value)) << c.index;
    }
    // Names compare without regard to case; the first line of a name wins.
    EXPECT_EQ(list.Values(QStringLiteral("NAME")), QStringLiteral("v"));
    EXPECT_EQ(list.IndexOfName(QStringLiteral("K")), 3);
    // The line "abc" exists but holds no separator, so a search by name does not find it.
    EXPECT_EQ(list.IndexOfName(QStringLiteral("abc")), -1);
    EXPECT_EQ(list.Values(QStringLiteral("missing")), QString());

    list.SetValues(QStringLiteral("k"), QStringLiteral("new"));
    EXPECT_EQ(list[3], QStringLiteral("k=new"));
    list.SetValues(QStringLiteral("added"), QStringLiteral("1"));
    EXPECT_EQ(list[5], QStringLiteral("added=1"));
    list.SetValues(QStringLiteral("NAME"), QString()); // an empty value deletes the line
    // Deleting "Name=v" at index 0 moves the rest up by one, so "name=second" goes from 4 to 3 and
    // now answers for the name.
    EXPECT_EQ(list.IndexOfName(QStringLiteral("name")), 3);
    EXPECT_EQ(list.Values(QStringLiteral("name")), QStringLiteral("second"));
    // Index 0 is now "abc", which has no name part. Setting its value keeps only the empty name,
    // so the old text is replaced by "=changed".
    list.SetValueFromIndex(0, QStringLiteral("changed"));
    EXPECT_EQ(list[0], QStringLiteral("=changed"));

    // The separator applies when a line is read, not when it is added. With a colon, "a:b=c"
    // splits after "a" and the equals sign is part of the value.
    list.SetNameValueSeparator(QLatin1Char(':'));
    list.Add(QStringLiteral("a:b=c"));
    EXPECT_EQ(list.Values(QStringLiteral("a")), QStringLiteral("b=c"));
}

// A sorted list refuses Insert and SetStrings, as the next test shows, yet SetValues must still be
// able to change a line. The contents go from b=1 to a=2,b=1, then a=2,b=0 and finally a=9,b=0,
// with no second line for either name.
TEST(StringList, SetValuesOnASortedListKeepsItSorted)
{
    TStringList list;
    list.SetSorted(true);
    list.SetValues(QStringLiteral("b"), QStringLiteral("1"));
    list.SetValues(QStringLiteral("a"), QStringLiteral("2"));
    list.SetValues(QStringLiteral("b"), QStringLiteral("0"));
    list.SetValues(QStringLiteral("a"), QStringLiteral("9"));
    EXPECT_EQ(Lines(list), QStringList({"a=9", "b=0"}));
}

TEST(StringList, SortedListsAndDuplicates)
{
    struct Case
    {
        TDuplicates duplicates;
        QStringList expected;
        int secondAddResult;
    };
    // Add returns an index in both cases. With dupIgnore the new "B" is dropped and 1 is the place
    // of the "b" already there; with dupAccept 1 is where "B" itself went in, ahead of "b".
    const Case cases[] = {
        {dupIgnore, {"a", "b", "c"}, 1},
        {dupAccept, {"a", "B", "b", "c"}, 1}, // a duplicate goes before the first equal line
    };
    for (const Case &c : cases) {
        TStringList list;
        list.SetSorted(true);
        list.SetDuplicates(c.duplicates);
        list.Add(QStringLiteral("c"));
        list.Add(QStringLiteral("b"));
        list.Add(QStringLiteral("a"));
        EXPECT_EQ(list.Add(QStringLiteral("B")), c.secondAddResult);
        EXPECT_EQ(Lines(list), c.expected) << c.duplicates;
    }

    TStringList list;
    list.SetSorted(true);
    // dupError is tested apart from the table because its Add throws instead of returning an
    // index.
    list.SetDuplicates(dupError);
    list.Add(QStringLiteral("x"));
    EXPECT_EQ(MessageOf<EStringListError>([&] { list.Add(QStringLiteral("X")); }),
              QStringLiteral("String list does not allow duplicates"));
    EXPECT_EQ(MessageOf<EStringListError>([&] { list.Insert(0, QStringLiteral("y")); }),
              QStringLiteral("Operation not allowed on sorted list"));
    EXPECT_EQ(MessageOf<EStringListError>([&] { list.SetStrings(0, QStringLiteral("y")); }),
              QStringLiteral("Operation not allowed on sorted list"));
    // The three refused calls left the list as it was.
    EXPECT_EQ(Lines(list), QStringList({"x"}));

    // Case-sensitive lists keep lines that differ in case apart.
    list.SetCaseSensitive(true);
    list.Add(QStringLiteral("X"));
    EXPECT_EQ(Lines(list), QStringList({"x", "X"}));
    EXPECT_EQ(list.IndexOf(QStringLiteral("X")), 1);
}

// Find sets the index whether or not it finds the line: on a match to the first of the equal
// lines, otherwise to where the text would be inserted. The list is b, b, b, d, f, so "c" gives 3,
// and "z" gives 5, which is the count and not a valid line index.
TEST(StringList, FindGivesMatchOrInsertionPoint)
{
    TStringList list;
    list.SetSorted(true);
    list.SetDuplicates(dupAccept);
    for (const char *s : {"d", "b", "b", "b", "f"})
        list.Add(QString::fromLatin1(s));
    struct Case
    {
        const char *s;
        bool found;
        int index;
    };
    const Case cases[] = {{"a", false, 0}, {"b", true, 0}, {"B", true, 0}, {"c", false, 3},
                          {"d", true, 3},  {"e", false, 4}, {"z", false, 5}};
    for (const Case &c : cases) {
        // Starts at a value that no case expects, so a Find that left the index untouched would be
        // noticed.
        int index = -1;
        EXPECT_EQ(list.Find(QString::fromLatin1(c.s), index), c.found) << c.s;
        EXPECT_EQ(index, c.index) << c.s;
    }
    // As a script uses it: add b, a, then sort.
    TStringList script;
    script.Add(QStringLiteral("b"));
    script.Add(QStringLiteral("a"));
    // Switching the flag on sorts the lines already present, so b, a becomes a, b and "b" is found
    // at 1.
    script.SetSorted(true);
    int i = -1;
    EXPECT_TRUE(script.Find(QStringLiteral("b"), i));
    EXPECT_EQ(i, 1);
}

// Both settings expect the same order, for different reasons. Letters decide first, so "A" stays
// next to "a" and before "Arial". With case sensitivity on, case settles the tie and the small
// letter comes first. With it off, "b" and "B" are equal and keep their input order, which is why
// that case must not use the reversed input.
TEST(StringList, SortOrderFollowsCaseSensitivity)
{
    const QStringList input = {"b", "B", "a", "A", "_", "1", "宋体", "Arial"};
    struct Case
    {
        bool caseSensitive;
        QStringList expected;
    };
    const Case cases[] = {
        {false, {"1", "_", "a", "A", "Arial", "b", "B", "宋体"}},
        {true, {"1", "_", "a", "A", "Arial", "b", "B", "宋体"}},
    };
    for (const Case &c : cases) {
        TStringList list;
        list.SetCaseSensitive(c.caseSensitive);
        // Reversed input: the case-sensitive order must not depend on where the lines started.
        QStringList reversed(input.rbegin(), input.rend());
        list.AddStrings(c.caseSensitive ? reversed : input);
        list.Sort();
        EXPECT_EQ(Lines(list), c.expected) << c.caseSensitive;
    }
}

TEST(StringList, CustomSortAndSortedFlag)
{
    TStringList list;
    list.AddStrings(QStringList({"10", "9", "100"}));
    // The callback receives the list and two line indexes, not texts, and returns a negative, zero
    // or positive number. Comparing 9 with 10 gives -1, so 9 goes first. Plain subtraction is
    // enough for numbers this small.
    list.CustomSort([](TStringList &l, int a, int b) { return l[a].toInt() - l[b].toInt(); });
    EXPECT_EQ(Lines(list), QStringList({"9", "10", "100"}));
    // Setting the flag drops the numeric order at once: as text, "10" is a prefix of "100" and
    // both come before "9".
    list.SetSorted(true);
    EXPECT_EQ(Lines(list), QStringList({"10", "100", "9"}));
    // A sorted list is in its order already; a custom order is not applied.
    list.CustomSort([](TStringList &l, int a, int b) { return l[a].toInt() - l[b].toInt(); });
    EXPECT_EQ(Lines(list), QStringList({"10", "100", "9"}));
}

// With two lines, 0 and 1 are valid for access, but Insert also takes 2, the count, to append. Its
// first refused index is therefore 3. Exchange and Move report whichever of their two indexes is
// out of range.
TEST(StringList, IndexErrorsCarryTheIndex)
{
    TStringList list;
    list.AddStrings(QStringList({"a", "b"}));
    struct Case
    {
        // The actions hold the list by reference and run in the loop below, all on the same list.
        // This works because each one is refused and leaves the two lines in place.
        std::function<void()> action;
        const char *message;
    };
    const Case cases[] = {
        {[&] { list.Get(2); }, "List index out of bounds (2)"},
        {[&] { list.Get(-1); }, "List index out of bounds (-1)"},
        {[&] { list.Delete(5); }, "List index out of bounds (5)"},
        {[&] { list.Insert(3, QString()); }, "List index out of bounds (3)"},
        {[&] { list.Objects(2); }, "List index out of bounds (2)"},
        {[&] { list.Exchange(0, 2); }, "List index out of bounds (2)"},
        {[&] { list.Move(0, 7); }, "List index out of bounds (7)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MessageOf<EStringListError>(c.action), QString::fromLatin1(c.message));
    EXPECT_EQ(Lines(list), QStringList({"a", "b"}));
    EXPECT_NO_THROW(list.Insert(2, QStringLiteral("c")));
}

TEST(StringList, EditingKeepsObjectsWithTheirLines)
{
    // These objects live on the stack, so the lists here must not own them. They are declared
    // first and so outlive the lists that point to them.
    TObject one;
    TObject two;
    TObject three;
    TStringList list;
    list.AddObject(QStringLiteral("one"), &one);
    list.AddObject(QStringLiteral("two"), &two);
    // Inserting at 0 gives three, one, two. The exchange of 0 and 2 then turns that into two, one,
    // three.
    list.InsertObject(0, QStringLiteral("three"), &three);
    EXPECT_EQ(list.IndexOfObject(&two), 2);
    list.Exchange(0, 2);
    EXPECT_EQ(Lines(list), QStringList({"two", "one", "three"}));
    EXPECT_EQ(list.Objects(0), &two);
    // The second index of Move is the final position of the line: "two" leaves 0, the others move
    // up, and it ends at 2.
    list.Move(0, 2);
    EXPECT_EQ(Lines(list), QStringList({"one", "three", "two"}));
    EXPECT_EQ(list.Objects(2), &two);
    list.SetStrings(1, QStringLiteral("3"));
    EXPECT_EQ(list.Objects(1), &three);
    list.Delete(0);
    EXPECT_EQ(list.IndexOfObject(&one), -1);
    EXPECT_EQ(list.IndexOf(QStringLiteral("TWO")), 1);
    // Both remaining lines carry an object, so a search for null finds nothing.
    EXPECT_EQ(list.IndexOfObject(nullptr), -1);

    // A refused move on a sorted list changes nothing.
    TStringList sorted;
    sorted.SetSorted(true);
    sorted.AddObject(QStringLiteral("a"), &one);
    sorted.AddObject(QStringLiteral("b"), &two);
    EXPECT_THROW(sorted.Move(0, 1), EStringListError);
    EXPECT_EQ(Lines(sorted), QStringList({"a", "b"}));
    EXPECT_EQ(sorted.Objects(0), &one);
}

// The running count shows which operations free: Delete, SetObjects on an occupied line, Clear and
// the destructor. Reordering must free nothing, since the same pointers stay in the list.
TEST(StringList, OwnsObjectsFreesWhatItHolds)
{
    int freed = 0;
    {
        TStringList list(true);
        list.AddObject(QStringLiteral("a"), new CountedObject(freed));
        list.AddObject(QStringLiteral("b"), new CountedObject(freed));
        list.AddObject(QStringLiteral("c"), new CountedObject(freed));
        list.AddObject(QStringLiteral("d"), new CountedObject(freed));
        list.Delete(0);
        EXPECT_EQ(freed, 1);
        // Starting from b, c, d, the move gives c, d, b and the exchange d, c, b. The replacement
        // below therefore frees the object added with "d".
        list.Move(0, 2); // moving is not deleting
        list.Exchange(0, 1);
        EXPECT_EQ(freed, 1);
        list.SetObjects(0, new CountedObject(freed)); // the replaced object is freed
        EXPECT_EQ(freed, 2);
        // Three objects are left, the new one among them, so the count goes from 2 to 5. The
        // object added afterwards is freed when the list leaves its scope, which makes 6.
        list.Clear();
        EXPECT_EQ(freed, 5);
        list.AddObject(QStringLiteral("e"), new CountedObject(freed));
    }
    EXPECT_EQ(freed, 6);

    // Not owning by default: the objects outlive the list.
    int kept = 0;
    // A stack object also guards the test: a list that freed it would destroy it twice. The inner
    // scope covers both Clear and the destructor.
    CountedObject object(kept);
    {
        TStringList list;
        list.AddObject(QStringLiteral("a"), &object);
        list.Clear();
        list.AddObject(QStringLiteral("a"), &object);
    }
    EXPECT_EQ(kept, 0);
}

TEST(StringList, NotificationsAndUpdateBracket)
{
    TStringList list;
    QStringList events;
    // Each event records the line count at the moment it is raised. That shows the order as well:
    // "changing" still sees the old count and "change" the new one.
    list.SetOnChanging([&](TObject *sender) {
        EXPECT_EQ(sender, &list);
        events << QStringLiteral("changing:%1").arg(list.Count());
    });
    list.SetOnChange([&](TObject *) { events << QStringLiteral("change:%1").arg(list.Count()); });

    list.Add(QStringLiteral("a"));
    EXPECT_EQ(events, QStringList({"changing:0", "change:1"}));

    events.clear();
    // The brackets nest. However many edits happen inside, there is one "changing" with the count
    // from before them (1) and one "change" with the final count (3), and the latter waits for the
    // outermost EndUpdate.
    list.BeginUpdate();
    list.BeginUpdate();
    list.Add(QStringLiteral("b"));
    list.SetText(QStringLiteral("x\r\ny\r\nz"));
    list.EndUpdate();
    EXPECT_EQ(events, QStringList({"changing:1"}));
    list.EndUpdate();
    EXPECT_EQ(events, QStringList({"changing:1", "change:3"}));

    // Each of these raises exactly one pair.
    struct Case
    {
        const char *what;
        std::function<void()> action;
    };
    // The cases run in this order on one list, starting from x, y, z. Delete and Exchange need the
    // lines that are there at their turn, so they come before Clear. Sort finds 1, 2, 3 already in
    // order and is still expected to notify.
    const Case cases[] = {
        {"Delete", [&] { list.Delete(0); }},
        {"Put", [&] { list.SetStrings(0, QStringLiteral("q")); }},
        {"Exchange", [&] { list.Exchange(0, 1); }},
        {"Clear", [&] { list.Clear(); }},
        {"SetText", [&] { list.SetText(QStringLiteral("1\r\n2")); }},
        {"CommaText", [&] { list.SetCommaText(QStringLiteral("1,2,3")); }},
        {"Sort", [&] { list.Sort(); }},
    };
    for (const Case &c : cases) {
        events.clear();
        c.action();
        EXPECT_EQ(events.size(), 2) << c.what << " " << Show(events);
    }
}

TEST(StringList, AssignAndAddStrings)
{
    TObject object;
    TStringList source;
    source.AddObject(QStringLiteral("a=1"), &object);
    source.Add(QStringLiteral("b=2"));
    source.SetDelimiter(QLatin1Char(';'));
    source.SetNameValueSeparator(QLatin1Char(':'));

    TStringList target;
    target.Add(QStringLiteral("old"));
    // Assign replaces the old line instead of adding to it, and takes over the objects and the
    // delimiter and separator settings along with the text.
    target.Assign(source);
    EXPECT_TRUE(target.Equals(source));
    EXPECT_EQ(target.Objects(0), &object);
    EXPECT_EQ(target.Delimiter(), QLatin1Char(';'));
    EXPECT_EQ(target.NameValueSeparator(), QLatin1Char(':'));

    // AddStrings appends, so the two assigned lines become four. Adding the list to itself then
    // doubles that to eight; a loop that asked for the count again each time would never end.
    target.AddStrings(source);
    EXPECT_EQ(target.Count(), 4);
    target.AddStrings(target); // the count is taken once
    EXPECT_EQ(target.Count(), 8);
    target.Assign(target); // assigning to itself changes nothing
    EXPECT_EQ(target.Count(), 8);

    // A sorted target sorts what it receives and applies its duplicate rule.
    TStringList sorted;
    sorted.SetSorted(true);
    // No duplicate rule is set here, so the default applies, and it drops the second "c".
    sorted.AddStrings(QStringList({"c", "a", "c", "b"}));
    EXPECT_EQ(Lines(sorted), QStringList({"a", "b", "c"}));
    EXPECT_FALSE(sorted.Equals(source));
}

// Without a given encoding a byte order mark decides, and bytes without one are read as the ANSI
// code page. A given encoding is used as it is, but its mark is still skipped and does not end up
// in the first line. Encoding() then reports what was used.
TEST(StringList, LoadFromStreamDetectsByteOrderMarks)
{
    const QString chinese = QStringLiteral("你好");
    struct Case
    {
        const char *what;
        QByteArray bytes;
        // Null selects the overload that detects the encoding. Otherwise the pointer refers to the
        // local utf8 object, which has to live as long as the table.
        const TEncoding *encoding;
        QStringList lines;
        int detectedCodePage;
    };
    const TEncoding utf8 = TEncoding::UTF8();
    // The UTF-16 bytes are given with their length because they can contain zero bytes, at which a
    // plain C string would end.
    const Case cases[] = {
        {"UTF-8 with mark", QByteArray("\xEF\xBB\xBF") + chinese.toUtf8() + "\r\nabc", nullptr, {chinese, "abc"}, CP_UTF8},
        {"UTF-16LE with mark", QByteArray("\xFF\xFE\x60\x4F\x7D\x59\x0D\x00\x0A\x00\x61\x00", 12), nullptr, {chinese, "a"}, CP_UTF16LE},
        {"UTF-16BE with mark", QByteArray("\xFE\xFF\x4F\x60\x59\x7D", 6), nullptr, {chinese}, CP_UTF16BE},
        {"ANSI (GBK) without mark", QByteArray("\xC4\xE3\xBA\xC3\r\ndef"), nullptr, {chinese, "def"}, CP_ACP},
        {"UTF-8 without mark, given", chinese.toUtf8() + "\nx", &utf8, {chinese, "x"}, CP_UTF8},
        {"UTF-8 mark skipped when given", QByteArray("\xEF\xBB\xBF") + "x", &utf8, {"x"}, CP_UTF8},
        {"empty", QByteArray(), nullptr, {}, CP_ACP},
    };
    for (const Case &c : cases) {
        // QBuffer needs a pointer to a modifiable array, and the cases are const, so each run
        // works on a copy.
        QByteArray bytes = c.bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TStringList list;
        if (c.encoding != nullptr)
            list.LoadFromStream(buffer, *c.encoding);
        else
            list.LoadFromStream(buffer);
        EXPECT_EQ(Lines(list), c.lines) << c.what;
        EXPECT_EQ(list.Encoding().CodePage(), c.detectedCodePage) << c.what;
    }
}

TEST(StringList, SaveToStreamWritesMarkAndEncoding)
{
    TStringList list;
    list.Add(QStringLiteral("你"));
    struct Case
    {
        TEncoding encoding;
        bool writeBOM;
        QByteArray bytes;
    };
    // WriteBOM only has an effect where the encoding has a mark. The ANSI code page and code page
    // 950 have none, so their output starts with the text although the flag is on.
    const Case cases[] = {
        {TEncoding::UTF8(), true, QByteArray("\xEF\xBB\xBF\xE4\xBD\xA0\r\n")},
        {TEncoding::UTF8(), false, QByteArray("\xE4\xBD\xA0\r\n")},
        {TEncoding::Unicode(), true, QByteArray("\xFF\xFE\x60\x4F\x0D\x00\x0A\x00", 8)},
        {TEncoding::Default(), true, QByteArray("\xC4\xE3\r\n")},
        {TEncoding(950), true, QByteArray("\xA7\x41\r\n")},
    };
    for (const Case &c : cases) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        list.SetWriteBOM(c.writeBOM);
        list.SaveToStream(buffer, c.encoding);
        // Compared as hex so that a failure prints readable digits instead of raw bytes.
        EXPECT_EQ(bytes.toHex(), c.bytes.toHex()) << c.encoding.CodePage();
    }
}

TEST(StringList, FilesKeepTheirEncodingAndAreReplacedWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("lines.txt"));
    TStringList list;
    list.AddStrings(QStringList({"第一行", "second"}));
    list.SaveToFile(path, TEncoding::UTF8());

    TStringList loaded;
    // No encoding is named here. UTF-8 is recognised by the mark that the save above wrote, and
    // the list remembers it for the next save.
    loaded.LoadFromFile(path);
    EXPECT_EQ(Lines(loaded), Lines(list));
    EXPECT_EQ(loaded.Encoding().CodePage(), CP_UTF8);
    // Saving again without an encoding keeps the one the file had.
    loaded.Add(QStringLiteral("third"));
    loaded.SaveToFile(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("\xEF\xBB\xBF"));
    file.close();

    // A missing file is the platform's open error; a file that cannot be created leaves
    // nothing half-written.
    EXPECT_THROW(loaded.LoadFromFile(dir.filePath(QStringLiteral("missing.txt"))), EFOpenError);
    EXPECT_THROW(loaded.SaveToFile(dir.filePath(QStringLiteral("no/such/folder.txt"))), EFCreateError);
    // The folder listing would reveal a leftover temporary or partial file from the saves above.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"lines.txt"}));
}

TEST(StringList, WideStringsIsAStringList)
{
    // A list that keeps its own storage can be written against TWideStrings and used wherever
    // TStrings is expected.
    class FixedWide : public TWideStrings
    {
    public:
        // These five methods are all that the subclass supplies. SetText, Values, SetStrings and
        // the reading side of Assign come from the base classes and have to work through them
        // alone.
        int GetCount() const override { return static_cast<int>(FLines.size()); }
        // value() returns an empty string for an index out of range, so this list does not raise
        // the index error that TStringList does.
        QString Get(int Index) const override { return FLines.value(Index); }
        void Insert(int Index, const QString &S) override { FLines.insert(Index, S); }
        void Delete(int Index) override { FLines.removeAt(Index); }
        void Clear() override { FLines.clear(); }

    private:
        QStringList FLines;
    };
    FixedWide wide;
    wide.SetText(QStringLiteral("a=1\r\nb=2"));
    EXPECT_EQ(wide.Values(QStringLiteral("B")), QStringLiteral("2"));
    wide.SetStrings(0, QStringLiteral("a=3")); // through Delete and Insert
    TStringList copy;
    copy.Assign(wide);
    EXPECT_EQ(copy.CommaText(), QStringLiteral("a=3,b=2"));
}
