#pragma once
// Keys of the filter boxes: Enter and Down arrow move the focus to the next control, Up
// arrow to the previous one. Leaving the box this way runs its exit like any focus change.

class QWidget;

namespace velmar {

void navigateWithEnterAndArrows(QWidget* box);

}  // namespace velmar
