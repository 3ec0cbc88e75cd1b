// The numbers of the analyzer's messages, one place for all of them; the
// texts and classes are in the catalogue of messages.cpp.
#pragma once

namespace brask {

// Each value is the key that MessageLookup searches for and an index into MessageFilter's table,
// so it must be unique and lie between 1 and 32000. Without a catalogue entry of the same number,
// a finding counts as an Error and shows its bare detail.
inline constexpr int kMsgCannotOpen = 2;
inline constexpr int kMsgNotText = 3;
inline constexpr int kMsgPreprocessorFailed = 4;
inline constexpr int kMsgUnterminatedString = 10;
inline constexpr int kMsgUnbalancedParens = 11;
inline constexpr int kMsgOrphanContinuation = 12;
inline constexpr int kMsgOpenContinuation = 13;
inline constexpr int kMsgMissingEnd = 14;
inline constexpr int kMsgStrayEnd = 15;
inline constexpr int kMsgIncludeMissing = 16;
inline constexpr int kMsgIncludeCycle = 17;
inline constexpr int kMsgIncludeDeep = 18;
// Its detail gives the limit first and then the file, the reverse of kMsgIncludeDeep, because
// fields fill the text from left to right.
inline constexpr int kMsgIncludeTooMany = 19;
inline constexpr int kMsgPastColumn = 20;
inline constexpr int kMsgLongFreeLine = 21;
inline constexpr int kMsgOutsideUnit = 22;
inline constexpr int kMsgNeverSet = 30;
inline constexpr int kMsgNeverUsed = 31;
inline constexpr int kMsgSetNotUsed = 32;
inline constexpr int kMsgParamUnused = 33;
inline constexpr int kMsgResultNotSet = 34;
inline constexpr int kMsgStmtFunctionUnused = 35;
inline constexpr int kMsgImplicit = 40;
inline constexpr int kMsgNoType = 41;
inline constexpr int kMsgArgCount = 50;
inline constexpr int kMsgUndefinedCall = 51;
inline constexpr int kMsgNeverCalled = 52;
inline constexpr int kMsgDuplicate = 53;
inline constexpr int kMsgUndefinedFunction = 55;
inline constexpr int kMsgUnknownModule = 60;
// Off by default, like 176, 207 and 261. kDefaultDisabled repeats these as plain numbers, so
// renumbering one means changing it there too.
inline constexpr int kMsgIntrinsicRef = 76;
inline constexpr int kMsgUseWithoutOnly = 176;
inline constexpr int kMsgRealWithoutKind = 207;
inline constexpr int kMsgPublicDefault = 261;
inline constexpr int kMsgDummyUnused = 300;
inline constexpr int kMsgTwoByteOverflow = 311;
inline constexpr int kMsgLongName = 400;
inline constexpr int kMsgFreeForm = 401;
inline constexpr int kMsgF90Statement = 402;
inline constexpr int kMsgSizeSpec = 403;

}  // namespace brask
