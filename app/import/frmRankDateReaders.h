/*
 * Declares RankDateReaderPage, which keeps the RankList it was built for and takes all its texts
 * from it. Three thin subclasses each fix a page name and a list.
 */
#pragma once
// The three rank-date list readers: one page, made for each list.
#include "import/RankDates.h"
#include "platform/Page.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zelk {

class RankDateReaderPage : public Page {
    Q_OBJECT
public:
    RankDateReaderPage(App& app, const char* name, RankList list);

    QLabel* Label1;
    QLabel* Label2;
    QFrame* Line1;
    QLabel* Label12;
    QLabel* Label3;
    QLineEdit* Text1;  // the download address
    QLabel* SaveLine;
    QLabel* Label11;
    QLabel* RunLine;
    QLabel* PathHeading;
    QLineEdit* Text2;  // the list's path
    QPushButton* Command3;
    QLabel* Description;
    QLabel* Status;
    QLabel* Counter;
    QPushButton* Command2;
    QPushButton* Command1;

private:
    void AddDates();

    // Set once in the constructor. AddDates uses it to pick its texts, the list's file name and
    // what ReadRankDates reads.
    RankList list_;
};

class frmTextValdReader : public RankDateReaderPage {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmTextValdReader";
    // Each subclass only passes on its Name and list; all layout comes from the base.
    explicit frmTextValdReader(App& app) : RankDateReaderPage(app, Name, RankList::Valdorian) {}
};

class frmTextDessReader : public RankDateReaderPage {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmTextDessReader";
    explicit frmTextDessReader(App& app) : RankDateReaderPage(app, Name, RankList::Dessane) {}
};

class frmHalvernReadList : public RankDateReaderPage {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmHalvernReadList";
    explicit frmHalvernReadList(App& app) : RankDateReaderPage(app, Name, RankList::Halvern) {}
};

}  // namespace zelk
