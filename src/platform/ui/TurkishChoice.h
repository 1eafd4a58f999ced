#pragma once
// A choice (a combo box) whose typed letters find its entries as Turkish is
// written: "i" goes to "İSMAİL", "ı" to "ILGIN", "a" to "AHMET", as the
// lists' and the cards' name searches find them.
class QComboBox;

namespace platform::ui {

// Gives the choice an entry list that matches typed text in Turkish case;
// called before its entries are added (they go into that list).  A choice
// that takes typing (made editable before this call) proposes, as the
// letters come, the first entry that begins with them in Turkish case, the
// rest of it selected, in place of the toolkit's own completion (which
// would take "il" for "ILGAZ").
void searchInTurkish(QComboBox* choice);

// The choice as wide as its widest entry from now on, as its entries
// change: a chosen entry cut ("İŞLETI") reads as another.
void showEntriesWhole(QComboBox* choice);

// The choice's open list as wide as its widest entry (within the screen),
// however narrow the choice (a grid cell's lookup, "CA…25" for a batch).
// Called as the list shows.
void widenOpenList(QComboBox* choice);

}  // namespace platform::ui
