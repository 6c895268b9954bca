#pragma once
// Font files added to the application for the time of one test. The tests' font configuration
// shows only the faces the program prefers; a test that needs another installed family, as an
// author's machine has it, adds its files and takes them away again.
#include <QFontDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace qvxtest {

// The Noto CJK collections scripts/install-deps.sh installs. Their faces map the Kangxi radicals
// onto the ideographs they look like.
inline QStringList NotoCjkFiles()
{
    return {
        QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"),
        QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"),
        QStringLiteral("/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc"),
        QStringLiteral("/usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc"),
    };
}

class TAddedFonts
{
public:
    // Changed runs once the files are added and again once they are gone: a cache of faces that
    // has to forget what it found.
    explicit TAddedFonts(const QStringList &Files = NotoCjkFiles(), std::function<void()> Changed = {})
        : FChanged(std::move(Changed))
    {
        for (const QString &file : Files) {
            const int id = QFontDatabase::addApplicationFont(file);
            if (id < 0)
                Missing << file;
            else
                FIds.push_back(id);
        }
        if (FChanged)
            FChanged();
    }
    ~TAddedFonts()
    {
        for (const int id : FIds)
            QFontDatabase::removeApplicationFont(id);
        if (FChanged)
            FChanged();
    }
    TAddedFonts(const TAddedFonts &) = delete;
    TAddedFonts &operator=(const TAddedFonts &) = delete;

    // The files that could not be added, for the failure's message.
    QStringList Missing;

private:
    std::function<void()> FChanged;
    std::vector<int> FIds;
};

} // namespace qvxtest
