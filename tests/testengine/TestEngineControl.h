// Control functions of the recording test engine, the stand-in qvinstall.dll that the tests link.
// A test scripts what the six engine functions answer and write, and reads back every call.
//
// All state lives in the DLL and is used from one thread (the engine's callers are single-threaded).
// Nothing is scripted after loading or after qvtest_reset(), and then:
//   - every function returns 0;
//   - get_info writes nothing (an unknown type or option code likewise, unless scripted);
//   - clear_options and set_option write no handle;
//   - get_message writes the text "Message <code>" (for example "Message 19") and a NUL;
//   - execute makes no callbacks and writes an empty uninstall text (a single NUL).
// No function ever writes past the length its caller passed (260 bytes for execute's buffer), and
// none writes through a null pointer or into a buffer of length 0 or less.
//
// Results: each scripted key holds a list of results; each call takes the next one and the last one
// stays for every further call. Keys: get_info by (info type, option code); set_option by option
// code; clear_options, precheck, execute and get_message by function alone.
//
// Written bytes:
//   - get_info (type, code): the scripted bytes exactly, cut to the caller's length; no NUL is added
//     (script it as part of the bytes, or use the "info_text" form that appends one).
//   - get_message (code): the text's bytes and a NUL, cut to the caller's length, so a text of the
//     buffer's length or longer fills it with no NUL; or "nothing", which leaves the buffer untouched.
//   - execute: the uninstall text cut to 259 characters and a NUL; or "nothing". It is written when
//     execute has made its callbacks, also after a stop.
//   - The option handle: clear_options writes the scripted handle through its address; set_option
//     writes it when the handle there is still 0.
//
// Callbacks: execute walks the scripted steps in order, each a status callback (percent, text or
// none) or an error callback (code, detail or none). Before each callback it makes, it calls the hook
// (if one is set) with the step's index. A step whose callback pointer execute was given as null is
// skipped, hook included. An error step marked "retry" is repeated while it answers -1 (retry), at
// most 1000 times. An answer of 1 (stop) from either callback is a stop: by default execute then
// makes no further callbacks and returns the stop result (47 unless scripted) instead of its scripted
// result; with stop_ends_callbacks off it goes on with the remaining steps and still returns the stop
// result.
//
// Records: one record per event, in the order the events start: each call of the six functions when
// it is entered (a call made from inside a callback comes after that callback's record), each callback
// when execute makes it, and each callback's answer when it returns. Record texts:
//   get_info(<type>,<code>,<length>)
//   clear_options(&<handle>)              handle read through the address on entry; clear_options(null)
//   set_option(&<handle>,<code>)          likewise; set_option(null,<code>)
//   precheck(<handle>,<source>,<destination>)
//   execute(<handle>,<source>,<destination>,<status|null>,<status context>,<error|null>,<error context>)
//   get_message(<handle>,<code>,<length>)
//   status(<percent>,<text>)  error(<code>,<detail>)   the callbacks that execute makes
//   status=<answer>  error=<answer>                    their answers
//   apartment(<hresult>,<type>)   with record_apartment on, after each get_info record: what
//                                 CoGetApartmentType gave on entry, the HRESULT in hex (0x800401F0:
//                                 COM not initialised) and the APTTYPE, -1 when the call failed
// Numbers are decimal (handles and contexts unsigned). Texts stand as they are, backslashes
// included; a null text is <null>; a line feed is \n, a carriage return \r and any other byte below
// 0x20 is \xHH, so that each record is one line. The structured record holds the exact texts.
//
// Record file: when a record file is set (QVTEST_RECORD at load, or qvtest_set_record_file), each
// record's text is appended to it as one line ending in "\n" and the file is closed again at once,
// so a test can read it even after the process was killed.
//
// Script file (QVTEST_SCRIPT at load, or qvtest_load_script_file / qvtest_load_script_text): one
// command per line; blank lines and lines starting with # are ignored; words are separated by blanks.
// Numbers are decimal with an optional sign, or hexadecimal after 0x. A text is either a quoted
// string with the escapes \\ \" \n \r \t \0 and \xHH (two hex digits), or a bare word where noted.
//   result get_info <type> <code> <result>...
//   result set_option <code> <result>...
//   result clear_options|precheck|execute|get_message <result>...
//   info <type> <code> "<bytes>"        exact bytes for get_info, no NUL added
//   info_text <type> <code> "<text>"    the text and a NUL
//   info_size <code> <kilobytes>        type 2 (InfoOpSize): the 4-byte little-endian size
//   message <code> "<text>" | nothing
//   uninstall "<text>" | nothing
//   handle <value>
//   status <percent> "<text>" | null
//   error <code> "<detail>" | null [retry]
//   stop_result <result>
//   stop_ends_callbacks yes|no
//   record_apartment yes|no             off unless scripted
// A script is applied on top of what is already scripted; status and error lines append steps. A
// script with a bad line changes nothing. When the script named by QVTEST_SCRIPT is bad, the DLL
// appends "script_error(<message>)" to the record file (if set) and refuses to load, so the program
// that imports it does not start.
#pragma once

#include <cstdint>

#if defined(QVTEST_ENGINE_BUILD)
#define QVTEST_API __declspec(dllexport)
#else
#define QVTEST_API __declspec(dllimport)
#endif

extern "C" {

// The functions and callbacks that records name, and the function keys of qvtest_script_results.
enum : std::int32_t {
    QvtestGetInfo = 1,
    QvtestClearOptions = 2,
    QvtestSetOption = 3,
    QvtestPrecheck = 4,
    QvtestExecute = 5,
    QvtestGetMessage = 6,
    QvtestStatusCallback = 7,
    QvtestErrorCallback = 8,
    QvtestStatusAnswer = 9,
    QvtestErrorAnswer = 10,
    QvtestApartment = 11
};

// One record. Fields that do not apply to its kind are 0 or null. Texts stay valid until the next
// qvtest_reset.
struct QvtestRecord {
    std::int32_t kind;
    std::int32_t info_type;             // get_info
    std::int32_t code;                  // option code (get_info, set_option); result code (get_message,
                                        // error callback and its answer); apartment type
    std::int32_t percent;               // status callback and its answer
    std::int32_t buffer_length;         // get_info, get_message
    std::int32_t buffer_given;          // the buffer pointer was not null (get_info, get_message, execute)
    std::int32_t handle_address_given;  // clear_options, set_option
    std::uint32_t handle;               // the value passed, or read through the address on entry
    const char* source;                 // precheck, execute; null when null was passed
    const char* destination;
    std::int32_t status_callback_given;
    std::uint32_t status_context;
    std::int32_t error_callback_given;
    std::uint32_t error_context;
    const char* text;       // status text or error detail; null when none
    std::int32_t step;      // script step of a callback or answer
    std::int32_t answer;    // a callback's answer once it returned; an answer record's answer
    std::int32_t answered;  // a callback returned
    std::int32_t result;    // what one of the six functions returned, once it returned; the
                            // apartment record's HRESULT
    std::int32_t returned;
};

// Called by execute before each callback it makes, with the script step's index.
typedef void (*QvtestHook)(std::int32_t step, void* user);

// Clears the script, the records and the hook; the record file stays set.
QVTEST_API void qvtest_reset(void);

// function is one of QvtestGetInfo..QvtestGetMessage; info_type and option_code are used where the
// function's results are keyed by them (get_info both, set_option the code) and ignored otherwise.
QVTEST_API void qvtest_script_results(std::int32_t function, std::int32_t info_type, std::int32_t option_code,
                                      const std::int32_t* results, std::int32_t count);
QVTEST_API void qvtest_script_info_bytes(std::int32_t info_type, std::int32_t option_code, const void* bytes,
                                         std::int32_t length);
// text null: write nothing.
QVTEST_API void qvtest_script_message(std::int32_t code, const char* text);
QVTEST_API void qvtest_script_message_bytes(std::int32_t code, const char* text, std::int32_t length);
// text null: write nothing.
QVTEST_API void qvtest_script_uninstall_text(const char* text);
QVTEST_API void qvtest_script_handle(std::uint32_t handle);
// Appends a callback step; text or detail may be null.
QVTEST_API void qvtest_script_status(std::int32_t percent, const char* text);
QVTEST_API void qvtest_script_error(std::int32_t code, const char* detail, std::int32_t repeat_while_retry);
QVTEST_API void qvtest_script_stop_result(std::int32_t result);
QVTEST_API void qvtest_script_stop_ends_callbacks(std::int32_t yes);
// hook null: none.
QVTEST_API void qvtest_set_hook(QvtestHook hook, void* user);

// Return 0 on success, else the number of the first bad line (-1: the file cannot be read); the
// script then changes nothing and qvtest_script_error_text tells why.
QVTEST_API std::int32_t qvtest_load_script_file(const char* path);
QVTEST_API std::int32_t qvtest_load_script_text(const char* text);
QVTEST_API const char* qvtest_script_error_text(void);

// path null: no record file.
QVTEST_API void qvtest_set_record_file(const char* path);
QVTEST_API std::int32_t qvtest_record_count(void);
// Returns 0 and fills *record when index is in range, else -1.
QVTEST_API std::int32_t qvtest_record(std::int32_t index, QvtestRecord* record);
// Copies the record's text and a NUL, cut to length; returns the text's full length, -1 when index
// is out of range.
QVTEST_API std::int32_t qvtest_record_text(std::int32_t index, char* buffer, std::int32_t length);

}  // extern "C"
