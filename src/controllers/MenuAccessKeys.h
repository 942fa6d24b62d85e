#pragma once

class QMenuBar;

namespace vantaro {

// Gives every menu of the bar an access key (Alt+F opens File) and every entry of its menus one
// when the menu opens, so entries added later get theirs too. Keys already chosen in a caption
// ("&Print") are kept; the others take the first free letter, starting a word where one is free.
void KeepAccessKeys(QMenuBar& bar);

}  // namespace vantaro
