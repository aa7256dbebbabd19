#pragma once
// Option values of a document: text slots, pick words, defaults, the
// adjustments by which some options imply others, and the snapshot that
// keeps whatever a parse or save changes from outliving the save.

#include "vexa/option_id.h"

namespace vexa {

struct Document;

/// Frees the slot's old text and stores an allocated copy of `text` (null
/// stays null). Ignored for an id outside the table.
void setOptionText(Document& doc, OptionId id, const char* text);

/// The pick-list word named by the option's current value, or null when the
/// option has no pick list or the value lies outside it.
const char* optionPickWord(const Document& doc, OptionId id);

/// The command-line name of the encoding stored in an encoding option
/// ("unknown" for a value that is not one of the 14).
const char* optionEncodingName(const Document& doc, OptionId id);

/// Every option back to its default (String options to none, their texts
/// freed), then every declared tag removed from the tag dictionary.
void resetOptionsToDefaults(Document& doc);

/// The implications between options, in their fixed order (enclose-block-text
/// implies enclose-text, no indent means no indent spaces, wrap 0 means never
/// wrap, word-2000 declares o:p, XML input and XHTML output settle the XML
/// options). Run at the end of each configuration file and before each parse.
void adjustOptions(Document& doc);

/// Adjusts, then copies every current value into the snapshot.
void takeOptionSnapshot(Document& doc);

/// Copies the snapshot back into the current values and re-declares the tags
/// of every tag-list option whose text differed, so the tag dictionary holds
/// exactly the tags of the restored texts.
void restoreOptionSnapshot(Document& doc);

/// What document release needs: every text of both arrays freed, defaults
/// back, a snapshot taken (which leaves the snapshot without texts).
void releaseOptions(Document& doc);

}  // namespace vexa
