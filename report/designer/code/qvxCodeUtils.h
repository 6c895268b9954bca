#pragma once
// What the designer writes into the report script without parsing it: per language, the word
// that begins a procedure, the lines that open and close a body, the line that ends the main
// program and the comment brackets; per event type, the handler's parameter list. The templates
// are entries of the process-wide resource table, so a language file can replace them. Every
// routine works on the lines of the code window and never raises.
#include <QString>
#include <QStringList>

// Adds the four language templates and the ten event parameter lists (add or replace).
void RegisterCodeTemplates();
// One attribute ("proc", "begin", "end", "lastend", "openquote", "closequote") of a
// language's template; empty for an unknown language or attribute.
QString GetCodeTemplateValue(const QString &Language, const QString &Attribute);
// The parameter list of the event type of that name for the language; empty when unknown.
QString GetEventParams(const QString &EventType, const QString &Language);
// Replaces the lines by the language's empty program (nothing for a language without a
// closing main block).
void MakeEmptyScript(QStringList &Lines, const QString &Language);
// The procedures that can serve the event: headers at column 1, outside comments, whose
// parameter list is the template's apart from case and surrounding blanks.
void ListEventHandlers(const QStringList &Lines, const QString &Language, const QString &EventType, QStringList &List);
// Index of the line declaring the procedure, or -1.
int LocateProcedure(const QStringList &Lines, const QString &Language, const QString &Name);
// Index of the line before which a new procedure goes, or -1.
int FindProcedureInsertLine(const QStringList &Lines, const QString &Language);
// Inserts an empty handler before the main block; the line number (from 1) of its empty body
// line, or -1 when there is no place for it.
int AddEventHandler(QStringList &Lines, const QString &Language, const QString &EventType, const QString &Name);
