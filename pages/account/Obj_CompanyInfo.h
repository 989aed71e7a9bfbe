#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/AccountRecords.h"

// Page object of the company information page ("companyIntro", script
// name "companyInfo"): the profile of the logged-in user's company with
// its welfare labels and three pictures (map, logo, business licence),
// edited on a copy of the user's company and saved with the pictures
// uploaded.
class Obj_CompanyInfo : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"companyIntro"}, "companyInfo", {"companyIntro.html"}) {}
        // name, scale choices, property choices, address, post code, home page, introduction
        const PageFunction setData{this, "setData"};
        // contact person, telephone area code, telephone number, mobile, e-mail
        const PageFunction setData2{this, "setData2"};
        const PageFunction setWelfares{this, "setWelfares"};
    };
    static const Contract contract;

    Obj_CompanyInfo();

    // Refreshes the user's record off the GUI thread, then shows the company.
    void pageLoaded() override;

public slots:
    void showIndustry();
    // name, scale, property, address, post code, home page, introduction
    void companyEdit(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7);
    // contact person, telephone area code and number, mobile, e-mail, welfare labels
    void companyEdit2(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6);
    void cleanEdit();
    void selectMapImage();
    void previewMapImage();
    void selectLogoImage();
    void previewLogoImage();
    void selectLicImage();
    void previewLicImage();

private:
    // One of the three pictures: its record field, file name suffix, page
    // element, and the chosen picture's copy until a save.
    struct Picture
    {
        std::string CompanyRecord::*field;
        const char* suffix;
        const char* element;
        QString pending;
        QString target;
    };
    void showCompany();
    void selectPicture(Picture& picture);
    void previewPicture(const Picture& picture);

    CompanyRecord m_company;
    QString m_companyDir;
    Picture m_map{&CompanyRecord::companyMap, "_map", "companyMapPath", {}, {}};
    Picture m_logo{&CompanyRecord::companyLogo, "_logo", "companyLogoPath", {}, {}};
    Picture m_lic{&CompanyRecord::businessLic, "_license", "companyLicPath", {}, {}};
};
