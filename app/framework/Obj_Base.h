#pragma once
#include <QMap>
#include <QString>
#include <QStringList>
#include <QThread>

#include <QVector>

#include <functional>
#include <string>

class QWebView;
class QWebFrame;
class HtmlWidgetModelEx;
struct CompanyRecord;
struct PositionRecord;
struct ResumeRecord;
struct SearcherConditionRecord;
struct TalentCatalogRecord;

// Base of every page object: the script-visible slots every page can call,
// the hooks of the page host, and a worker thread for the page's data work
// whose end is brought back to the GUI thread by ThreadEnd().
class Obj_Base : public QThread
{
    Q_OBJECT
public:
    Obj_Base(const QString& name, QObject* parent);
    ~Obj_Base() override;

    // Hooks called by the page host (GUI thread).
    virtual void beforeExpose() {}
    virtual void pageLoaded() {}
    virtual void loadData(int) {}
    virtual void pageShown() {}
    virtual void pageHidden();
    // Application-wide notice (AppContext::notifyPageObjects); true = taken.
    virtual bool notify(int kind, void* arg);

    void callDataLoading();
    void callRestoreFocus();
    void callDataLoaded();

    QWebView* curWebView() const;
    QWebFrame* curFrame() const;
    QString getElementValue(const QString& id) const;
    void setElementValue(const QString& id, const QString& value);
    void setElementValue(const std::string& id, const std::string& value);

    // Code lists and catalogue trees.
    QString getCodeComboString(int kind, const QString& selectedKey);
    static void getLanguageComboString(QString& out, const QString& selected);
    void pickCodes(int kind, std::string& codes, const QString& elementId, int maximum);
    void pickCode(int kind, std::string& first, std::string& second, const QString& elementId);
    static void collectChildCodes(const QString& id, QVector<TalentCatalogRecord>& list, QStringList& out);
    static QString formatCodeTree(QVector<TalentCatalogRecord>& list);
    static QString getCodePathText(QVector<TalentCatalogRecord>& list, const QString& id);

    // Input checks.
    static bool checkUserName(const QString& name, QString& error);
    static bool checkPassword(const QString& pwd, QString& error);
    static bool checkRealName(const QString& name, QString& error);
    static bool isValidEmail(const QString& text);
    static bool isValidMobile(const QString& text);
    static bool isValidPhone(const QString& area, const QString& number);
    static bool isValidPostcode(const QString& text);
    static bool isValidTime(const QString& text);
    static bool isAllDigits(const QString& text);
    static bool isValidFileName(const QString& name);
    static bool checkSearcherCondition(const SearcherConditionRecord& condition);

    // Files, media, printing and the shared detail dialogs.
    static void openLocalFile(const QString& path);
    static void playMedia(int kind, const QString& location);
    static bool printFile(const QString& path);
    static void previewImage(const QString& path);
    static void showResumeDetail(const ResumeRecord& resume);
    static void execResumeDetail(const ResumeRecord& resume);
    static int execPositionResumeDetail(const ResumeRecord& resume, const PositionRecord& position,
                                        const QString& context);
    static void showPositionInfo(const PositionRecord& position);
    static HtmlWidgetModelEx* resumeDetailWindow();

    // How the shared dialogs hand data to the page objects of other
    // subsystems ("imagePreview", "rsmDetail", "posInfo"); those page
    // classes install these when they are built.
    static std::function<void(Obj_Base*, int width, int height, const QString& path)> setPreviewFields;
    static std::function<void(Obj_Base*, const ResumeRecord&)> setDetailResume;
    static std::function<void(Obj_Base*, const PositionRecord&, const QString& context)> setDetailPosition;
    static std::function<int(Obj_Base*)> detailResult;
    static std::function<void(Obj_Base*, const PositionRecord&, const CompanyRecord*)> setPosInfoFields;

    // Page index -> the view that shows it; set by the page host.
    QMap<int, QWebView*> views;
    QString name;
    bool keepOnRelease = false;
    int curTag = 0;

    // Start folder of the resume-import file dialogs; reset to "/" by every
    // page object's construction.
    static QString lastImportFilePath;

    // How long the destructor waits for a worker that was asked to stop.
    static int stopWaitMs;

signals:
    void ObjMsg(int iType, void* param);
    void ThreadEnd();
    void socialAction(quint32 a, QStringList param);

public slots:
    virtual void ThreadRunEnd() {}
    void onmousemove(QString p1, QString p2);
    void close();
    void small();
    void hide();
    void showError(QString p1);
    QString selectImagePath();
    QString uploadfile(QString p1);
    QString showCommonCode(QString p1, QString p2, QString p3);
    QString getComboxFormatString(QString typeName);

protected:
    void run() override;
    virtual void threadWork() {}
    // Evaluates script text in the current view's main frame.
    void evaluateScript(const QString& script);

private slots:
    void onThreadEnd();
};
