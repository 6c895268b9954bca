#pragma once
// In-place editing of an item view's current item (a tree node's caption being typed). A command
// that takes away or moves items while such an edit is open ends it first: when rows move, Qt
// hands the editor's text to the item standing at the edited row at that moment, which is no
// longer the item the author was editing.
class QAbstractItemView;

// Ends the in-place edit of View's current item when one is open. Commit gives the typed text to
// the item, as Enter does; otherwise the text is dropped, as Esc drops it. True when an edit was
// open.
bool EndItemEdit(QAbstractItemView *View, bool Commit);
