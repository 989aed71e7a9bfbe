#pragma once
#include <QString>
#include <QStringList>

class AppContext;
class Obj_Base;

// One row of the page-object factory's key table.
struct PageFactoryRow
{
    const char* key;
    bool singleInstance;      // one object per key, looked up first
    Obj_Base* (*make)();      // null: the key has no class of its own yet
    void (*apply)(Obj_Base*); // value written after finding/building, or null
};

// The rules of the factory over a table: single-instance keys are looked up
// first; other keys build anew and register only when the key is free; keys
// without a class fall back to an Obj_Normal registered under the key with
// its kind (1 "checkCode", 2 "cjol_pos_sel", else 0).
Obj_Base* createFromTable(AppContext& ctx, const QString& viewKey, const PageFactoryRow* rows, int count);

// The application's key table, installed into the application context.
void installPageFactory();
const PageFactoryRow* pageFactoryTable(int* count);
// View keys of the table without a class of their own (the fallback).
QStringList pageFactoryFallbackKeys();
// Builds the fallback object for a key (Obj_Normal with its kind).
Obj_Base* createNormalPageObject(const QString& viewKey);
