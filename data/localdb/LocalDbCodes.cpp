// Code lists and code names.
#include <QSqlQuery>

#include "data/localdb/CodeNames.h"
#include "data/localdb/LocalDbPrivate.h"

using namespace localdb;

const CodeKindEntry codeKindTable[21] = {
    {28, "1006"}, {29, "1005"}, {27, "2431"}, {7, "1014"},  {8, "1012"},  {9, "2343"},  {10, "9"},
    {11, "10"},   {12, "2345"}, {23, "2342"}, {24, "2344"}, {25, "2430"}, {26, "2432"}, {22, "1007"},
    {30, "1008"}, {31, "1010"}, {32, "1011"}, {33, "2457"}, {34, "2464"}, {35, "1002"}, {36, "2339"},
};

namespace {

using Lock = std::lock_guard<localdb::TurnLock>;

// Counts a caller's trip for code names: the outermost name call of a
// thread, not the calls it makes inside.
thread_local int nameCallDepth = 0;
struct NameTrip
{
    explicit NameTrip(LocalDbOpt::Impl* d)
    {
        if (nameCallDepth++ == 0)
            ++d->codeNameTrips;
    }
    ~NameTrip() { --nameCallDepth; }
    NameTrip(const NameTrip&) = delete;
    NameTrip& operator=(const NameTrip&) = delete;
};

const CodeKindEntry* findKind(int kind)
{
    for (const CodeKindEntry& e : codeKindTable)
        if (e.kind == kind)
            return &e;
    return nullptr;
}

const CodeItem* findByKey(const QVector<CodeItem*>& items, const QString& key)
{
    for (const CodeItem* item : items) {
        if (item->key == key)
            return item;
        if (const CodeItem* hit = findByKey(item->children, key))
            return hit;
    }
    return nullptr;
}

void fillDistrict(DistrictCodeItem* item, const QSqlQuery& q)
{
    item->districtCode = q.value(0).toString();
    item->districtName = q.value(1).toString();
    item->districtLevel = q.value(2).toString();
    item->province = q.value(3).toString();
    item->city = q.value(4).toString();
    item->key = item->districtCode;
    item->kind = 3;
}

const QString kDistrictColumns = QStringLiteral(
    "SELECT district_code, district_name, district_level, province, city, district_ab FROM QK_District ");

} // namespace

bool LocalDbOpt::loadCodeItems(const QString& typeCode, QVector<CodeItem*>& list, int keyMode)
{
    Lock lock(d->mutex);
    // Every list keeps the order in which it is stored: ranges and levels
    // read from the lowest up.
    const QString sql = QStringLiteral("SELECT id, type_name, type_code, name, code, child_type FROM QK_Code "
                                       "WHERE type_code = ? AND del_flag = '0' ORDER BY rowid");
    QVector<CodeItem*> loaded;
    const bool ok = d->select(sql, {typeCode}, [&](QSqlQuery& q) {
        auto* item = new CodeItem;
        item->id = q.value(0).toString();
        item->typeName = q.value(1).toString();
        item->typeCode = q.value(2).toString();
        item->name = q.value(3).toString();
        item->code = q.value(4).toString();
        item->childType = q.value(5).toString();
        item->displayName = item->name;
        switch (keyMode) {
        case 0: item->key = item->typeCode; break;
        case 1: item->key = item->childType; break;
        case 2: item->key = item->typeCode + QLatin1Char(':') + item->code; break;
        case 3: item->key = item->code; break;
        default: break;
        }
        loaded << item;
    });
    list += loaded;
    return ok;
}

bool LocalDbOpt::loadCodeTypeToMap(const QString& typeCode)
{
    Lock lock(d->mutex);
    if (d->codeTypeLists.contains(typeCode))
        return true;
    auto* list = new QVector<CodeItem*>;
    loadCodeItems(typeCode, *list, 3);
    d->codeTypeLists.insert(typeCode, list);
    return false;
}

// Two levels (three with `levels` 3) of QK_Code, type-and-code keys.
static void loadLevels(LocalDbOpt* db, const QString& rootType, QVector<CodeItem*>& list, int levels)
{
    const int first = list.size();
    db->loadCodeItems(rootType, list, 2);
    for (int i = first; i < list.size(); ++i) {
        CodeItem* item = list[i];
        if (!item->childType.isEmpty())
            db->loadCodeItems(item->childType, item->children, 2);
    }
    if (levels < 3)
        return;
    for (int i = first; i < list.size(); ++i)
        for (CodeItem* child : list[i]->children)
            if (!child->childType.isEmpty())
                db->loadCodeItems(child->childType, child->children, 2);
}

bool LocalDbOpt::loadIndustryCodes(QVector<CodeItem*>& list)
{
    Lock lock(d->mutex);
    loadLevels(this, QStringLiteral("50"), list, 2);
    for (CodeItem* i : list)
        i->kind = 1;
    return true;
}

bool LocalDbOpt::loadPositionCodes(QVector<CodeItem*>& list)
{
    Lock lock(d->mutex);
    loadLevels(this, QStringLiteral("51"), list, 3);
    return true;
}

bool LocalDbOpt::loadItSkillCodes(QVector<CodeItem*>& list)
{
    Lock lock(d->mutex);
    loadLevels(this, QStringLiteral("2434"), list, 2);
    return true;
}

bool LocalDbOpt::loadLabelCodes(QVector<CodeItem*>& list)
{
    Lock lock(d->mutex);
    return d->select(QStringLiteral("SELECT id, name FROM QK_Label WHERE del_flag = '0' ORDER BY rowid"), {},
                     [&](QSqlQuery& q) {
                         auto* item = new CodeItem;
                         item->key = q.value(0).toString();
                         item->displayName = q.value(1).toString();
                         item->kind = 20;
                         list << item;
                     });
}

// First level of the district and school lists: provinces without the root.
static bool loadProvinces(LocalDbOpt::Impl* d, QVector<CodeItem*>& out)
{
    return d->select(kDistrictColumns
                         + QStringLiteral("WHERE district_level = '1' ORDER BY length(district_ab), rowid"),
                     {}, [&](QSqlQuery& q) {
                         const QString ab = q.value(5).toString();
                         if (ab == QStringLiteral("中国"))
                             return;
                         auto* item = new DistrictCodeItem;
                         fillDistrict(item, q);
                         item->displayName = ab;
                         out << item;
                     });
}

bool LocalDbOpt::loadSchoolCodes(QVector<CodeItem*>& list)
{
    Lock lock(d->mutex);
    QVector<CodeItem*> provinces;
    if (!loadProvinces(d.get(), provinces))
        return false;
    for (CodeItem* p : provinces) {
        auto* province = static_cast<DistrictCodeItem*>(p);
        d->select(QStringLiteral("SELECT school_code, school_name, district_code FROM QK_School "
                                 "WHERE district_code = ? ORDER BY length(school_name), rowid"),
                  {province->districtCode}, [&](QSqlQuery& q) {
                      const QString name = q.value(1).toString();
                      if (name.size() > 15)
                          return; // too long for a picker cell
                      auto* school = new SchoolCodeItem;
                      school->key = q.value(0).toString();
                      school->displayName = name;
                      school->districtCode = q.value(2).toString();
                      school->kind = 2;
                      province->children << school;
                  });
    }
    list += provinces;
    return true;
}

bool LocalDbOpt::loadDistrictCodes(QVector<CodeItem*>& list)
{
    Lock lock(d->mutex);
    QVector<CodeItem*> provinces;
    if (!loadProvinces(d.get(), provinces))
        return false;
    const QString qu = QStringLiteral("区");
    auto childName = [&](const CodeItem* parent, const QString& ab) {
        return ab.contains(qu) ? parent->displayName + ab : ab;
    };
    for (CodeItem* p : provinces) {
        auto* province = static_cast<DistrictCodeItem*>(p);
        auto addChild = [&](QSqlQuery& q) {
            auto* item = new DistrictCodeItem;
            fillDistrict(item, q);
            item->displayName = childName(province, q.value(5).toString());
            province->children << item;
        };
        const bool ran = d->select(kDistrictColumns
                                       + QStringLiteral("WHERE district_level = '2' AND province = ? "
                                                        "ORDER BY length(district_ab), rowid"),
                                   {province->province}, addChild);
        // A municipality has no cities: its districts hang directly below it.
        if (ran && province->children.isEmpty())
            d->select(kDistrictColumns
                          + QStringLiteral("WHERE district_level = '3' AND province = ? "
                                           "ORDER BY length(district_ab), rowid"),
                      {province->province}, addChild);
    }
    for (CodeItem* p : provinces) {
        for (CodeItem* c : p->children) {
            if (c->displayName.contains(qu))
                continue;
            auto* city = static_cast<DistrictCodeItem*>(c);
            d->select(kDistrictColumns
                          + QStringLiteral("WHERE district_level = '3' AND province = ? AND city = ? "
                                           "ORDER BY rowid"),
                      {city->province, city->city}, [&](QSqlQuery& q) {
                          auto* item = new DistrictCodeItem;
                          fillDistrict(item, q);
                          item->displayName = childName(city, q.value(5).toString());
                          city->children << item;
                      });
        }
    }
    list += provinces;
    return true;
}

bool LocalDbOpt::loadMajorCodes(QVector<CodeItem*>& list)
{
    Lock lock(d->mutex);
    const int first = list.size();
    loadCodeItems(QStringLiteral("13"), list, 1);
    for (int i = first; i < list.size(); ++i)
        loadCodeItems(list[i]->childType, list[i]->children, 0);
    for (int i = first; i < list.size(); ++i) {
        for (CodeItem* group : list[i]->children) {
            d->select(QStringLiteral("SELECT major_code, major_name FROM QK_Major "
                                     "WHERE del_flag = '0' AND child_kind = ? ORDER BY rowid"),
                      {group->code}, [&](QSqlQuery& q) {
                          auto* item = new CodeItem;
                          item->key = q.value(0).toString();
                          item->displayName = q.value(1).toString();
                          item->kind = 6;
                          group->children << item;
                      });
        }
    }
    return true;
}

bool LocalDbOpt::codeList(int kind, QVector<CodeItem*>& out)
{
    Lock lock(d->mutex);
    QVector<CodeItem*>* cache = nullptr;
    bool (LocalDbOpt::*loader)(QVector<CodeItem*>&) = nullptr;
    switch (kind) {
    case 1:
        cache = &d->industryCodes;
        loader = &LocalDbOpt::loadIndustryCodes;
        break;
    case 2:
        cache = &d->schoolCodes;
        loader = &LocalDbOpt::loadSchoolCodes;
        break;
    case 3:
        cache = &d->districtCodes;
        loader = &LocalDbOpt::loadDistrictCodes;
        break;
    case 4:
        cache = &d->positionCodes;
        loader = &LocalDbOpt::loadPositionCodes;
        break;
    case 5:
        cache = &d->itSkillCodes;
        loader = &LocalDbOpt::loadItSkillCodes;
        break;
    case 6:
        cache = &d->majorCodes;
        loader = &LocalDbOpt::loadMajorCodes;
        break;
    case 20:
        cache = &d->labelCodes;
        loader = &LocalDbOpt::loadLabelCodes;
        break;
    default: break;
    }
    if (cache) {
        if (cache->isEmpty())
            (this->*loader)(*cache);
        out = *cache;
        return true;
    }
    const CodeKindEntry* entry = findKind(kind);
    if (!entry)
        return false;
    const QString type = QString::fromLatin1(entry->typeCode);
    loadCodeTypeToMap(type);
    const QVector<CodeItem*>* list = d->codeTypeLists.value(type, nullptr);
    out = list ? *list : QVector<CodeItem*>();
    return true;
}

bool LocalDbOpt::preloadCodeLists()
{
    Lock lock(d->mutex);
    // A list that a request filled first is left as it is.
    if (d->districtCodes.isEmpty())
        loadDistrictCodes(d->districtCodes);
    if (d->industryCodes.isEmpty())
        loadIndustryCodes(d->industryCodes);
    if (d->positionCodes.isEmpty())
        loadPositionCodes(d->positionCodes);
    if (d->majorCodes.isEmpty())
        loadMajorCodes(d->majorCodes);
    if (d->itSkillCodes.isEmpty())
        loadItSkillCodes(d->itSkillCodes);
    return true;
}

// ---- names --------------------------------------------------------------------------------

static QString lookupOne(LocalDbOpt::Impl* d, const QString& sql, const QVariantList& values, const QString& fallback)
{
    QString answer = fallback;
    bool found = false;
    d->select(sql, values, [&](QSqlQuery& q) {
        if (!found) {
            answer = q.value(0).toString();
            found = true;
        }
    });
    return answer;
}

QString LocalDbOpt::majorName(const QString& code)
{
    Lock lock(d->mutex);
    NameTrip trip(d.get());
    return lookupOne(d.get(), QStringLiteral("SELECT major_name FROM QK_Major WHERE major_code = ?"), {code}, code);
}

QString LocalDbOpt::districtName(const QString& code)
{
    Lock lock(d->mutex);
    NameTrip trip(d.get());
    return lookupOne(d.get(), QStringLiteral("SELECT district_name FROM QK_District WHERE district_code = ?"), {code},
                     code);
}

QString LocalDbOpt::schoolName(const QString& code)
{
    Lock lock(d->mutex);
    NameTrip trip(d.get());
    return lookupOne(d.get(), QStringLiteral("SELECT school_name FROM QK_School WHERE school_code = ?"), {code}, code);
}

static QString nameOfTypeAndCode(LocalDbOpt::Impl* d, const QString& type, const QString& code)
{
    return lookupOne(d, QStringLiteral("SELECT name FROM QK_Code WHERE type_code = ? AND code = ?"), {type, code},
                     QString());
}

QString LocalDbOpt::codeNameOfKey(const QString& key)
{
    Lock lock(d->mutex);
    NameTrip trip(d.get());
    const QStringList parts = key.split(QLatin1Char(':'));
    if (parts.size() != 2)
        return QString();
    return nameOfTypeAndCode(d.get(), parts[0], parts[1]);
}

QString LocalDbOpt::industryName(const QString& key)
{
    Lock lock(d->mutex);
    NameTrip trip(d.get());
    QStringList parts = key.split(QLatin1Char(':'));
    if (parts.size() != 2)
        parts.prepend(QStringLiteral("50"));
    return nameOfTypeAndCode(d.get(), parts[0], parts[1]);
}

bool LocalDbOpt::queryCodeNames(const QString& typeCode, const QString& code, QString& typeName, QString& name)
{
    Lock lock(d->mutex);
    NameTrip trip(d.get());
    bool found = false;
    d->select(QStringLiteral("SELECT type_name, name FROM QK_Code WHERE type_code = ? AND code = ?"), {typeCode, code},
              [&](QSqlQuery& q) {
                  if (found)
                      return;
                  found = true;
                  typeName = q.value(0).toString();
                  name = q.value(1).toString();
              });
    return found;
}

QString LocalDbOpt::codeName(int kind, const QString& code)
{
    Lock lock(d->mutex);
    NameTrip trip(d.get());
    if (code.isEmpty())
        return QString();
    switch (kind) {
    case 0:
    case 4:
    case 5: return codeNameOfKey(code);
    case 1: return industryName(code);
    case 2: return schoolName(code);
    case 3: return districtName(code);
    case 6: return majorName(code);
    default: break;
    }
    const CodeKindEntry* entry = findKind(kind);
    if (!entry)
        return QString();
    const QString type = QString::fromLatin1(entry->typeCode);
    loadCodeTypeToMap(type);
    const QVector<CodeItem*>* list = d->codeTypeLists.value(type, nullptr);
    if (!list)
        return QString();
    const CodeItem* hit = findByKey(*list, code);
    if (!hit && kind == 9) {
        // Work years arrive as a number of years as often as a code: the
        // list's codes are the lower ends of its ranges.
        bool ok = false;
        const int years = code.trimmed().toInt(&ok);
        int best = -1;
        for (const CodeItem* item : *list) {
            const int low = item->code.toInt();
            if (ok && years >= 0 && low <= years && low > best) {
                best = low;
                hit = item;
            }
        }
    }
    return hit ? hit->displayName : QString();
}

QString LocalDbOpt::codeNames(int kind, const QString& codes)
{
    Lock lock(d->mutex);
    if (d->codeNamesMemo) {
        const QPair<int, QString> key(kind, codes);
        const auto known = d->codeNamesMemo->constFind(key);
        if (known != d->codeNamesMemo->constEnd())
            return known.value();
        NameTrip trip(d.get());
        return d->codeNamesMemo
            ->insert(key, joinCodeNames(codes, [&](const QString& code) { return codeName(kind, code); }))
            .value();
    }
    NameTrip trip(d.get());
    return joinCodeNames(codes, [&](const QString& code) { return codeName(kind, code); });
}

// Every code's name in a list, as findByKey finds it first (depth first).
static void nameAll(const QVector<CodeItem*>& items, int kind, QSet<QString>& named, CodeNameBatch& batch)
{
    for (const CodeItem* item : items) {
        if (!named.contains(item->key)) {
            named.insert(item->key);
            batch.setName(kind, item->key, item->displayName);
        }
        nameAll(item->children, kind, named, batch);
    }
}

void LocalDbOpt::readCodeNames(CodeNameBatch& batch)
{
    Lock lock(d->mutex);
    NameTrip trip(d.get());
    for (const CodeNameBatch::Key& key : batch.unread())
        batch.setName(key.first, key.second, codeName(key.first, key.second));
    for (int kind : batch.unreadKinds()) {
        // Whole only where codeName answers from the kind's list alone (work
        // years also name a number of years; the other kinds read a table).
        const CodeKindEntry* entry = kind > 6 && kind != 9 ? findKind(kind) : nullptr;
        const QVector<CodeItem*>* list = nullptr;
        if (entry) {
            const QString type = QString::fromLatin1(entry->typeCode);
            loadCodeTypeToMap(type);
            list = d->codeTypeLists.value(type, nullptr);
        }
        if (list) {
            QSet<QString> named;
            nameAll(*list, kind, named, batch);
        }
        batch.setKindRead(kind, list != nullptr);
    }
}

quint64 LocalDbOpt::codeNameTrips() const
{
    return d->codeNameTrips.load();
}
