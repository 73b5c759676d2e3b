// Dialogs lie above everything else of their screen: drawn last, touched first.
#pragma once

namespace ardessa {

inline constexpr int kDialogLayer = 100;
// The answer buttons sit on their dialog.
inline constexpr int kDialogButtonLayer = kDialogLayer + 1;

}  // namespace ardessa
