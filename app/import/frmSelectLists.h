#pragma once
#include "platform/Page.h"

class QFrame;
class QLabel;
class QPushButton;

namespace zelk {

// The roster update menu: starts the list downloader, or opens the reader of one roster list.
class frmSelectLists : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmSelectLists";
    explicit frmSelectLists(App& app);
    void Load() override;

    QLabel* Label1;
    QFrame* Line1;
    QLabel* Label2;
    QLabel* Label5;
    QLabel* Label6;
    ActionOption* Option3;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label7;
    ActionOption* Option5;
    QLabel* Label8;
    ActionOption* Option1;
    ActionOption* Option2;
    ActionOption* Option4;
    ActionOption* Option6;
    QPushButton* Command1;

private:
    void StartDownloader();
    void OpenReader(const QString& page);
};

}  // namespace zelk
