// Find, Replace and Find Next: the texts of the current page's text objects, or the script on the
// code tab, searched from where the last match ended; replacements confirmed one by one or all.
#include "window/qvxDesgn.h"

#include "UIService.h"
#include "code/qvxSynMemo.h"
#include "qvxClass_memo.h"
#include "qvxRes.h"
#include "qvxSearchDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>

namespace {

// Asks for a search text and looks for it in the current page's text objects or, with no page
// open, in the script. ShowSearchDialog keeps the dialog's values in the FSearch fields, and
// SearchNext works from these alone, so Find Next repeats a search without asking again.
// FSearchIndex is the shared position: an index into the page's objects, or a character position
// in the script.
QString Formatted(const char *Key, const QString &Text)
{
    QString format = GlobalResources().Get(QString::fromLatin1(Key));
    return format.replace(QStringLiteral("%s"), Text);
}

} // namespace

void TqvxDesignerForm::FindCmdExecute()
{
    ShowSearchDialog(false);
}

void TqvxDesignerForm::ReplaceCmdExecute()
{
    ShowSearchDialog(true);
}

void TqvxDesignerForm::FindNextCmdExecute()
{
    if (!FSearchText.isEmpty())
        SearchNext();
}

void TqvxDesignerForm::ShowSearchDialog(bool Replace)
{
    TqvxSearchDialog dialog(this);
    dialog.ReplacePanel->setVisible(Replace);
    dialog.TextE->setText(FSearchText);
    dialog.ReplaceE->setText(FSearchReplaceText);
    dialog.CaseCB->setChecked(FSearchCase);
    // Every search on a page starts with its first object.
    const bool onPage = Page() != nullptr;
    dialog.TopCB->setEnabled(!onPage);
    if (UIService().ExecuteForm(dialog) != QDialog::Accepted)
        return;
    FSearchReplace = Replace;
    FSearchText = dialog.TextE->text();
    FSearchReplaceText = dialog.ReplaceE->text();
    FSearchCase = dialog.CaseCB->isChecked();
    FSearchIndex = 0;
    if (!onPage && !dialog.TopCB->isChecked())
        FSearchIndex = FCodeWindow->GetPlainPos();
    // Any accepted dialog enables Find Next, even one with an empty text, which is why
    // FindNextCmdExecute tests the text again.
    if (QAction *next = Action(QStringLiteral("FindNextCmd")))
        next->setEnabled(true);
    if (!FSearchText.isEmpty())
        SearchNext();
}

// Turns the answer "All" into mrYes and sets the caller's flag, so SearchNext has one value to
// test and later matches of that run are not asked about.
int TqvxDesignerForm::ConfirmReplace(bool &ReplaceAll)
{
    if (ReplaceAll)
        return mrYes;
    TMessageRequest request;
    request.Caption = GlobalResources().Get(QStringLiteral("mbConfirm"));
    request.Text = Formatted("dsReplace", FSearchText);
    request.Type = mtConfirmation;
    request.Buttons = mbYesNoCancel | MsgDlgButton(mbAll);
    const int answer = UIService().ShowMessage(request);
    if (answer == mrAll) {
        ReplaceAll = true;
        return mrYes;
    }
    return answer;
}

void TqvxDesignerForm::SearchNext()
{
    const Qt::CaseSensitivity cs = FSearchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    bool replaceAll = false;
    bool foundAny = false;
    bool found = false;
    // Without "All" this runs once and stops at one match. With it, passes go on until one finds
    // nothing; foundAny then still holds true and suppresses the message below.
    do {
        found = false;
        if (Page()) {
            auto &objects = Objects();
            for (int i = std::max(FSearchIndex, 0); i < int(objects.size()); ++i) {
                auto *memo = dynamic_cast<TqvxCustomMemoView *>(objects[std::size_t(i)].Get());
                if (!memo || !memo->Text().contains(FSearchText, cs))
                    continue;
                found = foundAny = true;
                // Moved on before the question, so after a refused replacement Find Next starts
                // with the following object: a match at 2 continues at 3.
                FSearchIndex = i + 1;
                SelectedObjects().clear();
                SelectedObjects().emplace_back(memo);
                HandleSelectionChanged(this);
                if (FSearchReplace) {
                    const int answer = ConfirmReplace(replaceAll);
                    if (answer != mrYes)
                        return;
                    QString text = memo->Text();
                    // One confirmation replaces every occurrence in this object's text, not just
                    // the first.
                    memo->SetText(text.replace(FSearchText, FSearchReplaceText, cs));
                    SetModified(true);
                }
                break;
            }
        } else if (FCodeWindow->Find(FSearchText, FSearchCase, FSearchIndex)) {
            found = foundAny = true;
            if (FSearchReplace) {
                const int answer = ConfirmReplace(replaceAll);
                if (answer != mrYes)
                    return;
                // The search goes on right after the replacement, whatever its length: a
                // replacement that holds the searched text is not searched again.
                FSearchIndex = FCodeWindow->GetPlainPos();
                FCodeWindow->SetSelText(FSearchReplaceText);
                FSearchIndex += int(FSearchReplaceText.size());
                SetModified(true);
            }
        }
    } while (replaceAll && found);
    if (!foundAny) {
        TMessageRequest request;
        request.Caption = GlobalResources().Get(QStringLiteral("mbInfo"));
        request.Text = Formatted("dsTextNotFound", FSearchText);
        request.Type = mtInformation;
        UIService().ShowMessage(request);
    }
}
