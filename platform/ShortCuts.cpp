/*
 * Converts a short cut between its packed value, its text and a Qt key sequence. The low byte goes
 * through a table of named keys, or through arithmetic for letters, digits and function keys,
 * while the modifier bits are translated apart from it. The text and Qt lookups share that table,
 * so a key added there works in each direction. Zero stands for no key and no short cut, and the
 * parsers return it on failure.
 */
#include "ShortCuts.h"

#include <QKeyCombination>


namespace {

struct KeyName
{
    int VirtualKey;
    const char *Name;
    Qt::Key QtKey;
};

// Named keys; letters, digits and F1 to F24 are computed.
const KeyName keyNames[] = {
    {VK_BACK, "BkSp", Qt::Key_Backspace}, {VK_TAB, "Tab", Qt::Key_Tab},
    {VK_RETURN, "Enter", Qt::Key_Return}, {VK_ESCAPE, "Esc", Qt::Key_Escape},
    {VK_SPACE, "Space", Qt::Key_Space},   {VK_PRIOR, "PgUp", Qt::Key_PageUp},
    {VK_NEXT, "PgDn", Qt::Key_PageDown},  {VK_END, "End", Qt::Key_End},
    {VK_HOME, "Home", Qt::Key_Home},      {VK_LEFT, "Left", Qt::Key_Left},
    {VK_UP, "Up", Qt::Key_Up},            {VK_RIGHT, "Right", Qt::Key_Right},
    {VK_DOWN, "Down", Qt::Key_Down},      {VK_INSERT, "Ins", Qt::Key_Insert},
    {VK_DELETE, "Del", Qt::Key_Delete},
};

struct Modifier
{
    TShortCut Bit;
    const char *Prefix;
};

// The order in which the text names them.
const Modifier modifiers[] = {{scShift, "Shift+"}, {scCtrl, "Ctrl+"}, {scAlt, "Alt+"}};

// The virtual-key codes of these keys are their upper-case ASCII characters, so one test serves
// both codes and characters; a lower-case letter fails it.
bool isLetterOrDigit(int vk)
{
    return (vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z');
}

QString keyToText(int vk)
{
    if (isLetterOrDigit(vk))
        return QString(QChar(vk));
    // The function keys are consecutive from 0x70: 0x74 gives 0x74 - 0x70 + 1 = 5, hence F5.
    if (vk >= VK_F1 && vk < VK_F1 + 24)
        return QStringLiteral("F%1").arg(vk - VK_F1 + 1);
    for (const KeyName &k : keyNames)
        if (k.VirtualKey == vk)
            return QLatin1String(k.Name);
    return {};
}

int textToKey(const QString &text)
{
    // A single character is tried first, so a lone "f" is the letter and not a function key
    // without its number.
    if (text.size() == 1) {
        const int c = text.at(0).toUpper().unicode();
        if (isLetterOrDigit(c))
            return c;
    }
    if (text.size() >= 2 && text.at(0).toUpper() == QLatin1Char('F')) {
        bool ok = false;
        const int n = text.mid(1).toInt(&ok);
        // toInt accepts a sign and leading zeros, so "F+5" and "F05" are turned away by their
        // second character.
        if (ok && n >= 1 && n <= 24 && text.at(1) != QLatin1Char('+') && text.at(1) != QLatin1Char('0'))
            return VK_F1 + n - 1;
    }
    for (const KeyName &k : keyNames)
        if (text.compare(QLatin1String(k.Name), Qt::CaseInsensitive) == 0)
            return k.VirtualKey;
    return 0;
}

} // namespace

TShortCut ShortCut(int Key, bool Shift, bool Ctrl, bool Alt)
{
    // The modifier bits lie in the second byte, so a key code with bits there would be taken for
    // modifiers.
    if (Key & 0xFF00)
        return 0;
    TShortCut result = TShortCut(Key);
    if (Shift)
        result |= scShift;
    if (Ctrl)
        result |= scCtrl;
    if (Alt)
        result |= scAlt;
    return result;
}

QString ShortCutToText(TShortCut ShortCut)
{
    // For 0x6053 the low byte 0x53 is S, and the bits 0x2000 and 0x4000 give "Shift+Ctrl+S". A key
    // without a name gives no text at all, even with modifiers.
    const QString key = keyToText(ShortCut & 0xFF);
    if (key.isEmpty())
        return {};
    QString result;
    for (const Modifier &m : modifiers)
        if (ShortCut & m.Bit)
            result += QLatin1String(m.Prefix);
    return result + key;
}

TShortCut TextToShortCut(const QString &Text)
{
    TShortCut shift = 0;
    qsizetype start = 0;
    bool found = true;
    // Goes round the prefixes until a whole pass finds none, which makes their order free. For
    // "Ctrl+Shift+a" the first pass takes "Ctrl+" (start 5), the second "Shift+" (start 11), the
    // third nothing; "a" gives 0x41 and the result is 0x6041.
    while (found) {
        found = false;
        for (const Modifier &m : modifiers) {
            const QLatin1String prefix(m.Prefix);
            if (Text.mid(start, prefix.size()).compare(prefix, Qt::CaseInsensitive) == 0) {
                shift |= m.Bit;
                start += prefix.size();
                found = true;
            }
        }
    }
    const int key = textToKey(Text.mid(start));
    // Modifiers alone are no short cut: "Ctrl+" leaves an empty key name and gives 0.
    return key ? TShortCut(key | shift) : 0;
}

const std::vector<TShortCut> &StandardShortCuts()
{
    // Built at the first call and shared afterwards. 26 + 26 + 4 * 12 + 2 * 3 + 2 entries make
    // 108, in the order they are pushed.
    static const std::vector<TShortCut> list = [] {
        std::vector<TShortCut> l;
        for (int c = 'A'; c <= 'Z'; ++c)
            l.push_back(ShortCut(c, false, true, false));
        for (int c = 'A'; c <= 'Z'; ++c)
            l.push_back(ShortCut(c, false, true, true));
        for (const TShortCut shift : {TShortCut(0), scCtrl, scShift, TShortCut(scCtrl | scShift)})
            for (int f = 0; f < 12; ++f)
                l.push_back(TShortCut((VK_F1 + f) | shift));
        for (const int key : {VK_INSERT, VK_DELETE})
            for (const TShortCut shift : {TShortCut(0), scShift, scCtrl})
                l.push_back(TShortCut(key | shift));
        l.push_back(TShortCut(VK_BACK | scAlt));
        l.push_back(TShortCut(VK_BACK | scShift | scAlt));
        return l;
    }();
    return list;
}

int QtKeyToVirtualKey(int QtKey)
{
    if ((QtKey >= Qt::Key_A && QtKey <= Qt::Key_Z) || (QtKey >= Qt::Key_0 && QtKey <= Qt::Key_9))
        return QtKey; // Qt's codes for letters and digits are their upper-case characters
    if (QtKey >= Qt::Key_F1 && QtKey <= Qt::Key_F24)
        return VK_F1 + (QtKey - Qt::Key_F1);
    // The keypad's Enter has a Qt code of its own that the table lacks. Both keys map to
    // VK_RETURN, and the way back gives Qt::Key_Return.
    if (QtKey == Qt::Key_Enter)
        return VK_RETURN;
    for (const KeyName &k : keyNames)
        if (k.QtKey == QtKey)
            return k.VirtualKey;
    return 0;
}

int VirtualKeyToQtKey(int VirtualKey)
{
    if (isLetterOrDigit(VirtualKey))
        return VirtualKey;
    if (VirtualKey >= VK_F1 && VirtualKey < VK_F1 + 24)
        return Qt::Key_F1 + (VirtualKey - VK_F1);
    for (const KeyName &k : keyNames)
        if (k.VirtualKey == VirtualKey)
            return k.QtKey;
    return Qt::Key_unknown;
}

QKeySequence ShortCutToKeySequence(TShortCut ShortCut)
{
    const int key = VirtualKeyToQtKey(ShortCut & 0xFF);
    if (ShortCut == 0 || key == Qt::Key_unknown)
        return {};
    Qt::KeyboardModifiers mods;
    if (ShortCut & scShift)
        mods |= Qt::ShiftModifier;
    if (ShortCut & scCtrl)
        mods |= Qt::ControlModifier;
    if (ShortCut & scAlt)
        mods |= Qt::AltModifier;
    return QKeySequence(QKeyCombination(mods, Qt::Key(key)));
}

TShortCut KeySequenceToShortCut(const QKeySequence &Sequence)
{
    if (Sequence.isEmpty())
        return 0;
    // Only the first key combination of a sequence of several is converted.
    const QKeyCombination combination = Sequence[0];
    const int vk = QtKeyToVirtualKey(combination.key());
    if (!vk)
        return 0;
    const Qt::KeyboardModifiers mods = combination.keyboardModifiers();
    // Modifiers without a bit in a short cut, such as Meta or the keypad flag, are dropped.
    return ShortCut(vk, mods & Qt::ShiftModifier, mods & Qt::ControlModifier, mods & Qt::AltModifier);
}
