/*
 * Makes a radio button work as a command that can be chosen again and again.
 */
#include "platform/ActionOption.h"

namespace zelk {

ActionOption::ActionOption(const QString& text, QWidget* parent) : QRadioButton(text, parent)
{
    setAutoExclusive(false);
    connect(this, &QAbstractButton::clicked, this, [this] {
        setChecked(false);
        emit Chosen();
    });
}

}  // namespace zelk
