/*
 * Fills the chat settings page from the user's personal config when it loads, and writes the
 * page's four values back to the same keys. Reading and writing share nothing but those key names,
 * so a key renamed on one side must be renamed on the other.
 */
#include "pages/social/Obj_SocialSet.h"

#include "app/framework/FormatStr.h"
#include "data/center/DataCenterOpt.h"

const Obj_SocialSet::Contract Obj_SocialSet::contract;

Obj_SocialSet::Obj_SocialSet() : Obj_Base(contract, nullptr) {}

namespace {

// An empty value counts as unset, so saving an empty text brings the default back at the next
// load.
QString stored(DataCenterOpt* dc, const char* key, const char* fallback)
{
    const QString value = dc->getPersonalConfig(QString::fromLatin1(key));
    return value.isEmpty() ? QString::fromLatin1(fallback) : value;
}

} // namespace

QString Obj_SocialSet::settingsText()
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    FormatStr_ListLine notification;
    // The "1" defaults here match storeChatRecord, which also announces messages when the key is
    // empty.
    notification.addField(QStringLiteral("groupMessage"), stored(dc, "chatting_msg", "1"), true);
    notification.addField(QStringLiteral("conversation"), stored(dc, "groupNty_msg", "1"), true);
    notification.format();

    FormatStr_ListLine settings;
    settings.addField(QStringLiteral("state"), stored(dc, "zq_default_state", "0"), true);
    // The inner list goes in as already formatted text, so notification.format() has to run first.
    settings.addField(QStringLiteral("notification"), QLatin1Char('[') + notification.text + QLatin1Char(']'), false);
    settings.addField(QStringLiteral("temporaryConversation"), stored(dc, "tempchatting_msg", "1"), true);
    settings.format();
    return settings.text;
}

void Obj_SocialSet::pageLoaded()
{
    callPage(contract.setData, {settingsText()});
}

void Obj_SocialSet::change(QString state, QString groupMessage, QString conversation, QString temporaryConversation)
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    // Without a user the store is skipped by the data center itself; a
    // failed store does not keep the others from being stored.
    dc->setPersonalConfig(QStringLiteral("zq_default_state"), state);
    dc->setPersonalConfig(QStringLiteral("groupNty_msg"), conversation);
    dc->setPersonalConfig(QStringLiteral("chatting_msg"), groupMessage);
    dc->setPersonalConfig(QStringLiteral("tempchatting_msg"), temporaryConversation);
}
