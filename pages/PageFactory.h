#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

class AppContext;
class Obj_Base;
class PageContract;

// One page class of the factory: its contract, whose view keys are the
// keys the class serves, and how its object is built.
struct PageClassRow
{
    const PageContract* contract;
    Obj_Base* (*make)();
    bool singleInstance;                    // one object per key, looked up first
    void (*apply)(Obj_Base*, int keyIndex); // told which of its keys it serves, or null
    bool replaces = false;                  // the plain pages: the newest object is registered
};

// One key of the factory: a view key of a class's contract, or a view whose
// window hosts its own objects (the chat panes: no make).
struct PageFactoryRow
{
    QString key;
    bool singleInstance;
    Obj_Base* (*make)();
    void (*apply)(Obj_Base*, int keyIndex);
    int keyIndex; // the key's place among its class's view keys
    bool replaces = false;
};

// The rows of the classes' view keys and of the hosted views.
QVector<PageFactoryRow> pageFactoryRows(const QVector<PageClassRow>& classes, const QStringList& hostedKeys);

// The rules of the factory over a table: single-instance keys are looked up
// first; other keys build anew and register only when the key is free; the
// plain pages' keys build anew and register the new object in place of the
// earlier one. A key without a row is a plain page too: a new Obj_Normal of
// kind 0, registered in place of the earlier entry.
Obj_Base* createFromTable(AppContext& ctx, const QString& viewKey, const QVector<PageFactoryRow>& rows);

// The application's table, installed into the application context.
void installPageFactory();
const QVector<PageFactoryRow>& pageFactoryTable();
