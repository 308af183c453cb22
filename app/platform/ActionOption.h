#pragma once
#include <QRadioButton>

namespace zelk {

// An option button used as a command: choosing it runs Chosen and clears its own mark, so that it can
// be chosen again.
class ActionOption : public QRadioButton {
    Q_OBJECT
public:
    explicit ActionOption(const QString& text, QWidget* parent = nullptr);

signals:
    void Chosen();
};

}  // namespace zelk
