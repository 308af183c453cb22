#pragma once
// READ RADIO: one reading of the configured transceiver, from opening the port to the frequency
// text. The page only shows what comes back:
//
//   RadioReading r = ReadTransceiver(m(), *services().serialPorts, services().clock->Today(), LetPaint);
//   if (r.ok) {           // FrequencyText = r.frequencyText; Text7 = its first 6 characters;
//                         // Text6 = r.dateText if Text6 is ten blanks; BandFromFrequency; focus SAVE
//   } else if (!r.message.empty()) {
//                         // critical box, no title, OK; then focus EXIT if r.focusExit
//   }                     // else: nothing was configured for a reading; nothing happens
//
// A failed reading changes nothing on the page. The port is closed on every way out.
#include "store/Config.h"
#include "store/Date.h"
#include "entry/RadioCodec.h"
#include "store/SerialPort.h"

#include <chrono>
#include <functional>
#include <string>

namespace zelk {

struct RadioReading {
    bool ok = false;
    std::string frequencyText;  // MHz, "." whatever the locale: "14.025", "7.025 MHz", "144.2"
    std::string message;        // for a critical message box without a title; empty: none
    bool focusExit = false;     // after the message, the focus goes to EXIT
    std::string dateText;       // today as MM-DD-YYYY, for a contact date box of ten blanks
};

// The waits keep their counts, but a poll waits at most pollWaitMs for bytes and every poll loop
// and pause ends after loopBound, so a slow radio is still read and a silent one gives up soon.
struct RadioTiming {
    int pollWaitMs = 1;
    std::chrono::milliseconds loopBound{2000};
    // Where the bounds read the time; empty: the steady clock. A scripted one lets a run check the
    // bounds without waiting for them.
    std::function<std::chrono::steady_clock::time_point()> now = nullptr;
};

// Reads the transceiver that RigName names on ComPort. Nothing happens (ok false, no message) when
// RadioReadable is false or no reader knows RigName. letPaint runs during the waits (the page lets
// paint events run, not user input); it may be empty.
RadioReading ReadTransceiver(const ConfigValues& config, SerialPorts& ports, Date today,
                             const std::function<void()>& letPaint = {}, const RadioTiming& timing = {});

// One reading with a given codec (the families' tests drive this too).
RadioReading ReadWithCodec(const RadioCodec& codec, const std::string& comPort, SerialPorts& ports,
                           const std::function<void()>& letPaint = {}, const RadioTiming& timing = {});

}  // namespace zelk
