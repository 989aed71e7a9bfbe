#include "app/framework/InputChecks.h"

#include "app/widgets/MsgBox.h"
#include "convert/SearchRecords.h"

#include <QDate>
#include <QRegularExpression>

namespace {
bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool digitsOnly(const QString& s)
{
    for (QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}
} // namespace

bool checkUserName(const QString& name, QString& error)
{
    if (name.isEmpty()) {
        error = QString::fromUtf8("用户名不能为空!");
        return false;
    }
    if (!isAsciiLetter(name.toUtf8().at(0))) {
        error = QString::fromUtf8("用户名必须以字符为开头!");
        return false;
    }
    if (name.size() < 4) {
        error = QString::fromUtf8("用户名长度太短!");
        return false;
    }
    if (name.size() > 15) {
        error = QString::fromUtf8("用户名太长!");
        return false;
    }
    return true;
}

bool checkPassword(const QString& pwd, QString& error)
{
    if (pwd.isEmpty()) {
        error = QString::fromUtf8("密码不能为空!");
        return false;
    }
    for (char c : pwd.toUtf8()) {
        if (!isAsciiLetter(c) && !isAsciiDigit(c)) {
            error = QString::fromUtf8("密码只能是数字,字母混合排列!");
            return false;
        }
    }
    if (pwd.size() < 6) {
        error = QString::fromUtf8("密码长度太短!");
        return false;
    }
    if (pwd.size() > 12) {
        error = QString::fromUtf8("密码太长!");
        return false;
    }
    return true;
}

bool checkRealName(const QString& name, QString& error)
{
    if (name.isEmpty()) {
        error = QString::fromUtf8("姓名不能为空!");
        return false;
    }
    if (name.toUtf8().size() > 10) {
        error = QString::fromUtf8("真实姓名太长!");
        return false;
    }
    return true;
}

bool isValidEmail(const QString& text)
{
    const QByteArray b = text.toUtf8();
    const int n = b.size();
    if (n < 5)
        return false;
    if (!isAsciiLetter(b.at(0)) && !isAsciiDigit(b.at(0)))
        return false;
    if (b.at(n - 1) == '.' || b.at(n - 1) == '@')
        return false;
    int ats = 0;
    int dotsAfterAt = 0;
    for (int i = 1; i < n - 1; ++i) {
        const char c = b.at(i);
        if (!isAsciiLetter(c) && !isAsciiDigit(c) && c != '_' && c != '-' && c != '.' && c != '@')
            return false;
        if (c == '@')
            ++ats;
        else if (c == '.' && ats > 0)
            ++dotsAfterAt;
    }
    if (ats != 1 || dotsAfterAt < 1 || dotsAfterAt > 3)
        return false;
    return !b.contains("@.") && !b.contains(".@");
}

bool isValidMobile(const QString& text)
{
    if (text.size() == 11)
        return digitsOnly(text);
    if (text.size() == 14 && text.startsWith(QLatin1String("+86")))
        return digitsOnly(text.mid(3));
    if (text.size() == 13 && text.startsWith(QLatin1String("86")))
        return digitsOnly(text.mid(2));
    return false;
}

bool isValidPhone(const QString& area, const QString& number)
{
    if (area.isEmpty() || number.isEmpty() || !digitsOnly(area) || !digitsOnly(number))
        return false;
    return (area.size() == 3 || area.size() == 4) && (number.size() == 7 || number.size() == 8);
}

bool isValidPostcode(const QString& text)
{
    return text.size() == 6 && digitsOnly(text);
}

bool isValidDate(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    return m.hasMatch() && QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()).isValid();
}

bool isValidTime(const QString& text)
{
    const int colon = text.indexOf(QLatin1Char(':'));
    if (text.isEmpty() || colon < 0)
        return false;
    const QString hour = text.left(colon);
    const QString minute = text.mid(colon + 1);
    if (!digitsOnly(hour) || !digitsOnly(minute))
        return false;
    // Long digit runs must not wrap around into a small number.
    bool okH = true, okM = true;
    const qlonglong h = hour.isEmpty() ? 0 : hour.toLongLong(&okH);
    const qlonglong m = minute.isEmpty() ? 0 : minute.toLongLong(&okM);
    return okH && okM && h <= 23 && m <= 59;
}

bool isAllDigits(const QString& text)
{
    return digitsOnly(text);
}

bool isValidFileName(const QString& name)
{
    static const QString bad = QStringLiteral("\\/:*\"?<>|");
    for (QChar c : name) {
        if (bad.contains(c))
            return false;
    }
    return true;
}

bool checkSearcherCondition(const SearcherConditionRecord& c)
{
    const char* message = nullptr;
    if (c.ageMax != -1 && c.ageMin != -1 && c.ageMax < c.ageMin)
        message = "年龄范围输入有误!";
    else if (c.workLongMax != -1 && c.workLongMin != -1 && c.workLongMax < c.workLongMin)
        message = "工作年限输入有误!";
    else if (!c.collectStartDate.empty() && !c.collectEndDate.empty() && c.collectStartDate > c.collectEndDate)
        message = "收藏日期范围选择有误!";
    else if (!c.updateStartDate.empty() && !c.updateEndDate.empty() && c.updateStartDate > c.updateEndDate)
        message = "更新日期范围选择有误!";
    if (!message)
        return true;
    MsgBox::showTip(QString::fromUtf8(message));
    return false;
}
