#pragma once
// The four script languages keep their grammars as rule notation (resources/grammars/*.grammar):
// one rule per line, terminals in quotes or capitals, ( a b ) for sequences, ( a | b ) for
// choices, opt( ), optsw( ), loop( ; sep "," ) and loop*( ), and attributes in square brackets
// after the element they belong to. The compiler reads grammar XML; this unit turns the notation
// into that XML text when a language unit starts, so the notation stays the only source.
//
// Notation file layout (lines starting with "#" are comments):
//   language "Name"
//   settings   key value          one per line; values in double or single quotes
//   keywords   word word ...      any number of lines
//   types      name "type"        one per line
//   errors     errN "text"        one per line
//   rules      name [attrs] := definition
#include <QString>

// The grammar XML text ("<?xml version="1.0"?>" and one "language" element, no line breaks).
// Raises Exception with the line number for notation it cannot read.
QString GrammarNotationToXml(const QString &Notation);

// Reads a notation resource (":/grammars/...") and converts it.
QString GrammarResourceToXml(const QString &ResourcePath);
