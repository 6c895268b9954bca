#pragma once
// The scroll box that holds the design surface. It takes the keyboard when the author presses
// on a report page and hands every key to the controls it holds, so that the surface sees Tab,
// Enter and the arrows: the scroll box neither moves the focus on Tab nor scrolls on arrows.
#include <QScrollArea>

class TqvxScrollBox : public QScrollArea
{
    Q_OBJECT

public:
    explicit TqvxScrollBox(QWidget *AParent = nullptr);
    // The Boolean property that marks a held widget as a taker of keys; such a widget accepts
    // every key it is given.
    static constexpr const char *KeyTargetProperty = "qvxTakesKeys";

protected:
    bool focusNextPrevChild(bool Next) override;
    bool event(QEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    void keyReleaseEvent(QKeyEvent *Event) override;

private:
    // Passes a key to every widget the scroll box holds; they take it or leave it.
    void PassKey(QKeyEvent *Event);
    bool FPassing = false;
};
