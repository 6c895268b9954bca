#pragma once
// What the bounded runs of the template fuzzer's harness share: tokens that name report classes
// and their published properties, and the run over mutations of a folder of seed templates.
#include "FuzzMutation.h"
#include "RenderHelper.h"
#include "TypInfo.h"
#include "qvxXMLFuzzHarness.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

namespace qvxtest {

// For each class: an element of it with a name of its own (and its end tag when EndTags is set),
// then an attribute of each published property.
template <class TClasses>
void AddClassTokens(FuzzEdits &Edits, const TClasses &Classes, bool EndTags)
{
    for (const TClassInfo *c : Classes) {
        Edits.Tokens.push_back("<" + c->ClassName().toUtf8() + " Name=\"" + c->ClassName().mid(4).toUtf8() + "9\"");
        if (EndTags)
            Edits.Tokens.push_back("</" + c->ClassName().toUtf8() + ">");
        for (const TPropInfo *prop : c->Properties())
            Edits.Tokens.push_back(" " + prop->Name.toUtf8() + "=\"");
    }
}

// Every seed of the test data folder Folder, then Mutations mutations of it made with Edits by a
// generator started from Seed, through the harness; a failure names the seed, the mutation and
// the input.
inline void RunMutatedSeeds(const QString &Folder, const FuzzEdits &Edits, quint32 Seed, int Mutations)
{
    const QDir dir(TestDataPath(Folder));
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    QRandomGenerator rnd(Seed);
    for (const QString &name : files) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray seed = file.readAll();
        EXPECT_TRUE(qvxFuzzTemplateXml(reinterpret_cast<const std::uint8_t *>(seed.constData()), std::size_t(seed.size())))
            << name.toStdString();
        for (int i = 0; i < Mutations; ++i) {
            const QByteArray input = FuzzMutate(seed, Edits, rnd);
            ASSERT_TRUE(qvxFuzzTemplateXml(reinterpret_cast<const std::uint8_t *>(input.constData()), std::size_t(input.size())))
                << name.toStdString() << " mutation " << i << ": " << input.toStdString();
        }
    }
}

} // namespace qvxtest
