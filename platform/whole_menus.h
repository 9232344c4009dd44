#pragma once
// Menus that show every entry whole.
//
// A style sizes a menu entry for its text and may then draw that text in
// less room than it sized the entry with: at a large font the Fusion style
// leaves a short entry's text a narrower column than it measured, and
// elides it ("信道信...C)"). The entries of a menu given showWholeEntries()
// are widened until their style draws their text and shortcut whole.
class QMenu;

namespace platform {

// Gives `menu` (not its submenus) the widening; it lasts while the menu does.
void showWholeEntries(QMenu* menu);

}  // namespace platform
