#pragma once

namespace platform
{
// Ends whatever would hold a plug-in's window open once its host closes the window or the
// plug-in, and must run before the framework sees that close: the framework only defers an
// editor's deletion while anything is modal, to a timer that a host which has closed the
// window no longer drives. Every file dialog is cancelled. On the message thread, text being
// typed into a field in place is dropped and every other modal state ended, so that nothing
// is modal any more. From another thread (while the message thread may be inside a dialog),
// it waits, for at most two seconds, until every dialog's call has returned, so that the
// framework frees nothing that such a call still uses.
void releaseWindowHolds();
} // namespace platform
