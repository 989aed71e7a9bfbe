#pragma once
#include "app/framework/Obj_Base.h"

// Page object of the registration dialog that the login window opens
// ("register", script name "Register"): checks the form, registers the
// account and hands the registered name and password back to the login
// window.
class Obj_Register : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"register"}, "Register", {"register.html"}) {}
        const PageFunction setValidateNum{this, "setValidateNum"};
        // client key, client id, client secret
        const PageFunction setClientKey{this, "setClientKey"};
        // after setClientKey: the server's message of the registration
        const PageFunction registered{this, "registered"};
    };
    static const Contract contract;

    Obj_Register();

    void pageLoaded() override { getValidateNum(); }

    // What the login window takes over after a registration (also sent
    // with the message that ends it).
    QString userName() const { return m_userName; }
    QString password() const { return m_password; }
    int validateNum() const { return m_validateNum; }

public slots:
    void submit() {}
    void showService();
    void getValidateNum();
    // User name, full name, referrer, password, password again, e-mail,
    // verification code, agreement accepted. Checks, then registers as an
    // action: a registration calls the page's setClientKey and registered
    // (with the server's message) once the platform answered. Always "".
    QString userRegister(QString param1, QString param2, QString param3, QString param4, QString param5, QString param6,
                         QString param7, bool param8);
    void registerRst(QString p1);

private:
    QString m_userName;
    QString m_password;
    int m_validateNum = 0;
};
