#pragma once
// Table-driven checks of the value-object conversions. A table names each
// element a conversion moves and the record field it meets; the checks
// fill every element (or field) with its own hostile text or number, run
// the conversion and compare every field once:
// - to a record: page-safe text in, absent elements overwrite stale fields
//   with empty texts and the table's "absent" numbers;
// - to a request: page-safe record text goes out decoded, borrowed from the
//   record, empty texts present and empty, numbers pointing at the record,
//   kinds of -1 left out, invalid UTF-8 sent as U+FFFD, a zero byte ending
//   the text;
// - both ways through the generated XML writers and readers (XmlPeer).

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ResumeFixtures.h"
#include "soap/common/Binding.h"
#include "stdsoap2.h"

namespace convert_tables {

using resume_fixtures::Answer;
using resume_fixtures::received;
using resume_fixtures::sent;

template <class Vo, class Rec>
using Text = resume_fixtures::TextField<Vo, Rec>;

template <class Vo, class Rec, class T>
struct Number
{
    const char* name;
    T* Vo::*vo;
    T Rec::*rec;
    T absent = T();            // what the record holds when the element is absent
    bool noneIsAbsent = false; // a request leaves the element out when the field is -1
};

template <class Vo, class Rec>
struct Table
{
    std::vector<Text<Vo, Rec>> texts;
    std::vector<Number<Vo, Rec, int>> ints;
    std::vector<Number<Vo, Rec, short>> shorts;
    std::vector<Number<Vo, Rec, double>> doubles;
    std::vector<Number<Vo, Rec, bool>> bools;

    template <class F>
    void eachNumber(F f) const
    {
        int i = 0;
        for (const auto& n : ints)
            f(n, int(100 + i++));
        for (const auto& n : shorts)
            f(n, short(200 + i++));
        for (const auto& n : doubles)
            f(n, 300.5 + i++);
        for (const auto& n : bools)
            f(n, !n.absent);
    }
};

// Table rows for a field named like its element:
//   QKT_TEXT(name), QKT_NUM(name, absent), QKT_KIND(name) (-1 both ways).
#define QKT_TEXT(field)                                                                                                \
    {                                                                                                                  \
#field, &Vo::field, &Rec::field                                                                                \
    }
#define QKT_NUM(field, absent)                                                                                         \
    {                                                                                                                  \
#field, &Vo::field, &Rec::field, absent                                                                        \
    }
#define QKT_KIND(field)                                                                                                \
    {                                                                                                                  \
#field, &Vo::field, &Rec::field, -1, true                                                                      \
    }

// The record a value object with every element set converts to, and the
// one an empty value object converts to; both start from `stale` with every
// mapped field set to something else first, so every write shows.
template <class Rec>
struct Converted
{
    Rec full;
    Rec absent;
};

template <class Vo, class Rec, class Convert>
Converted<Rec> expectToRecord(const Table<Vo, Rec>& t, Convert convert, const std::string& tag, Rec stale = Rec())
{
    for (const auto& f : t.texts)
        stale.*f.rec = "stale";
    t.eachNumber([&](const auto& n, auto value) { stale.*n.rec = decltype(value)(value + 1); });

    Answer a;
    Vo* full = a.make<Vo>();
    for (const auto& f : t.texts)
        full->*f.vo = a.text(sent(tag + "." + f.name));
    t.eachNumber([&](const auto& n, auto value) { full->*n.vo = a.num(value); });

    Converted<Rec> out{stale, stale};
    EXPECT_TRUE(convert(out.full, full)) << tag;
    EXPECT_TRUE(convert(out.absent, a.make<Vo>())) << tag;
    for (const auto& f : t.texts) {
        EXPECT_EQ(out.full.*f.rec, received(tag + "." + f.name)) << tag << "." << f.name;
        EXPECT_EQ(out.absent.*f.rec, "") << tag << "." << f.name << " absent";
    }
    t.eachNumber([&](const auto& n, auto value) {
        EXPECT_EQ(out.full.*n.rec, value) << tag << "." << n.name;
        EXPECT_EQ(out.absent.*n.rec, n.absent) << tag << "." << n.name << " absent";
    });
    return out;
}

// Builds `vo` from a record holding the page-safe form of hostile texts and
// checks what the request carries; then an empty record (numbers -1). The
// record passed in supplies the fields outside the table; `check` runs on
// each built value object for what the table cannot say (elements left out).
template <class Vo, class Rec, class Build, class Check>
void expectToRequest(const Table<Vo, Rec>& t, Build build, const std::string& tag, Check check, Rec start = Rec())
{
    Rec r = start;
    for (const auto& f : t.texts)
        r.*f.rec = received(tag + "." + f.name);
    t.eachNumber([&](const auto& n, auto value) { r.*n.rec = value; });
    // On the heap: the compiler cannot follow member pointers of a type the
    // table has no rows for, and warns about a stack object.
    auto built = std::make_unique<Vo>();
    Vo& vo = *built;
    EXPECT_TRUE(build(r, &vo)) << tag;
    for (const auto& f : t.texts) {
        ASSERT_NE(vo.*f.vo, nullptr) << tag << "." << f.name;
        EXPECT_EQ(std::string(vo.*f.vo), sent(tag + "." + f.name)) << tag << "." << f.name;
        EXPECT_EQ(vo.*f.vo, (r.*f.rec).c_str()) << tag << "." << f.name << " borrows the record";
    }
    t.eachNumber([&](const auto& n, auto) { EXPECT_EQ(vo.*n.vo, &(r.*n.rec)) << tag << "." << n.name; });
    check(vo);

    Rec empty = start;
    for (const auto& f : t.texts)
        (empty.*f.rec).clear();
    t.eachNumber([&](const auto& n, auto value) { empty.*n.rec = decltype(value)(-1); });
    auto builtEmpty = std::make_unique<Vo>();
    Vo& none = *builtEmpty;
    build(empty, &none);
    for (const auto& f : t.texts)
        EXPECT_TRUE(none.*f.vo && !*(none.*f.vo)) << tag << "." << f.name << " is sent empty";
    t.eachNumber([&](const auto& n, auto) {
        EXPECT_EQ(none.*n.vo, n.noneIsAbsent ? nullptr : &(empty.*n.rec)) << tag << "." << n.name << " of -1";
    });
    check(none);

    // Bytes that are not UTF-8 go out (and stay in the record) as U+FFFD.
    if (!t.texts.empty()) {
        const auto& f = t.texts.front();
        Rec bad = start;
        bad.*f.rec = "a\xff"
                     "b";
        Vo badVo;
        build(bad, &badVo);
        EXPECT_STREQ(badVo.*f.vo, "a\xef\xbf\xbd"
                                  "b")
            << tag << "." << f.name;
        EXPECT_EQ(bad.*f.rec, "a\xef\xbf\xbd"
                              "b");
        // A text ends at its first zero byte, in the request and the record.
        bad.*f.rec = std::string("a\0b", 3);
        build(bad, &badVo);
        EXPECT_STREQ(badVo.*f.vo, "a");
        EXPECT_EQ(bad.*f.rec, "a");
    }
}

template <class Vo, class Rec, class Build>
void expectToRequest(const Table<Vo, Rec>& t, Build build, const std::string& tag, Rec start = Rec())
{
    expectToRequest(
        t, build, tag, [](const Vo&) {}, start);
}

// One service's generated writers and readers: a value object is written
// as XML (the element as it travels in a message) and read back into a new
// object of its class.
class XmlPeer
{
public:
    explicit XmlPeer(const qk::soap::ServiceDescription& service) { qk::soap::prepareBinding(&m_soap, service); }
    ~XmlPeer()
    {
        m_back.reset();
        soap_destroy(&m_soap);
        soap_end(&m_soap);
    }

    // The copy read back, valid until the next echo; null on failure.
    template <class Vo>
    const Vo* echo(const Vo* vo)
    {
        m_back.reset();
        soap_destroy(&m_soap);
        soap_end(&m_soap);
        std::stringstream xml;
        m_soap.os = &xml;
        vo->soap_serialize(&m_soap);
        const bool written = soap_begin_send(&m_soap) == SOAP_OK && vo->soap_put(&m_soap, "vo", "") == SOAP_OK
                             && soap_end_send(&m_soap) == SOAP_OK;
        m_soap.os = nullptr;
        if (!written) {
            ADD_FAILURE() << "write: " << qk::soap::errorCodeName(m_soap.error);
            return nullptr;
        }
        Vo* back = vo->soap_alloc();
        m_back = std::shared_ptr<Vo>(back);
        back->soap_default(&m_soap);
        m_soap.is = &xml;
        const bool read = soap_begin_recv(&m_soap) == SOAP_OK && back->soap_get(&m_soap, nullptr, nullptr)
                          && soap_end_recv(&m_soap) == SOAP_OK;
        m_soap.is = nullptr;
        if (!read) {
            ADD_FAILURE() << "read: " << qk::soap::errorCodeName(m_soap.error) << " in " << xml.str();
            return nullptr;
        }
        return back;
    }

private:
    struct soap m_soap;
    std::shared_ptr<void> m_back; // the object read back, of the class written
};

// Record -> request -> XML -> answer -> record: every mapped field arrives
// as it was in the first record (page-safe text, numbers).
template <class Vo, class Rec, class Build, class Convert>
void expectRoundTrip(XmlPeer& peer, const Table<Vo, Rec>& t, Build build, Convert convert, const std::string& tag)
{
    Rec original;
    for (const auto& f : t.texts)
        original.*f.rec = received(tag + "." + f.name);
    t.eachNumber([&](const auto& n, auto value) { original.*n.rec = value; });
    Rec r = original;
    Vo vo;
    build(r, &vo);
    const Vo* back = peer.echo(&vo);
    ASSERT_NE(back, nullptr) << tag;
    Rec again;
    convert(again, back);
    for (const auto& f : t.texts)
        EXPECT_EQ(again.*f.rec, original.*f.rec) << tag << "." << f.name;
    t.eachNumber([&](const auto& n, auto) { EXPECT_EQ(again.*n.rec, original.*n.rec) << tag << "." << n.name; });
}

} // namespace convert_tables
