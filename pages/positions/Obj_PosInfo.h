#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/AccountRecords.h"
#include "convert/PositionRecords.h"
#include "convert/SearchRecords.h"
#include "convert/SocialRecords.h"
#include "pages/positions/PositionLists.h"

#include <QSet>
#include <QVector>

// Page object of the position information dialog ("posInfo"): one object
// for its four pages (company, the company's positions, the position,
// its forum topics), each written when shown; the position list and the
// topics are read from the platform by loads.
class Obj_PosInfo : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract()
            : PageContract({"posInfo"}, "posInfo", {"posInfo.html", "posInfo.html", "posInfo.html", "posInfo.html"})
        {
        }
        const PageFunction setData{this, "setData"};
        const PageFunction setCompanyDesc{this, "setCompanyDesc", {0}};
        const PageFunction setDataResponse{this, "setDataResponse", {1}};
        const PageFunction setPosDesc{this, "setPosDesc", {2}};
        const PageFunction setPositionRequired{this, "setPositionRequired", {2}};
        const PageFunction setPositionRequired2{this, "setPositionRequired2", {2}};
        const PageFunction setTopicData{this, "setTopicData", {3}};
        const PageFunction setPosNote{this, "setPosNote", {2}};
    };
    static const Contract contract;

    Obj_PosInfo();

    void pageLoaded() override;
    void loadData(int) override;
    void pageShown() override;

    PositionRecord position;
    // What of `position` the platform did not give.
    PositionReadGaps gaps;
    CompanyRecord company;
    SearcherQueryParam paging;
    SearcherRecord condition;
    QVector<PositionRecord> positions;
    QVector<TopicRecord> topics;

public slots:
    void companyIntro();
    void posLst();
    void posinfo();
    void topicList();
    void goToPage(QString p1);
    void showPositionDetail(QString p1);
    void showTopicInfo(QString p1);

private:
    QSet<int> loadedPages;
    void writePositionList();
    void writePosition();
    void writeTopics();
};
