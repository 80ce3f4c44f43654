#pragma once
// Messages shown as modal message boxes of the desktop program.

#include "core/Messages.h"

class QWidget;

namespace velmar {

class MessageBoxMessages : public Messages {
public:
    // Boxes are centred on `parent` (the active window when null).
    explicit MessageBoxMessages(QWidget* parent = nullptr) : parent_(parent) {}

    int show(const Message& message) override;

private:
    QWidget* parent_;
};

}  // namespace velmar
