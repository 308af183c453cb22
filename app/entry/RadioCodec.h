#pragma once
// One codec per transceiver command set: how its port is set up, what it asks, when the reply is
// complete, where the frequency sits in it and what the operator is told when it fails.
#include "store/Config.h"
#include "store/SerialPort.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zelk {

enum class RadioFamily { Orion, Omni7, K2, K3, Icom, Ft1000mp, Ftdx, Ts };

// The family that reads the configured RigName (exact names; every "IC-7..." is an Icom);
// nullopt for "None" and for names no reader knows.
std::optional<RadioFamily> FamilyOfRig(const std::string& rigName);

// The CI-V address of an IcomAddress text "Hex 6A" / "Hex 4"; nullopt for "None" and anything else.
std::optional<unsigned char> IcomAddressByte(const std::string& text);

struct RadioCodec {
    RadioFamily family = RadioFamily::Orion;
    PortSetup setup;
    std::string query;                 // bytes written
    long pauseAfterOpen = 0;           // passes that let the page repaint
    long pauseAfterQuery = 0;
    long pollLimit = 0;                // the reply must be complete by poll pollLimit - 1
    int attempts = 1;
    bool retryOnBadReply = false;      // a reply without a frequency starts a new attempt
    std::string giveUpMessage;         // no complete reply
    bool focusExitOnGiveUp = false;
    std::optional<unsigned char> icomAddress;
};

// The codec of a family, with BaudRate and IcomAddress taken from the configuration.
RadioCodec CodecFor(RadioFamily family, const ConfigValues& config);

// True once the reply holds everything the family waits for.
bool ReplyComplete(const RadioCodec& codec, const std::string& reply);

// The frequency text in MHz ("14.025", "7.025 MHz", "144.2"), always with "."; nullopt when the
// complete reply holds no frequency: not the family's frame, or (byte-frame radios without a
// checksum) a frequency outside 0.1 MHz to the family's top (Omni7 54, FT-1000MP 30 MHz). The text
// families' answers must open the reply: their letters, their count of digits and their end byte
// each in its place (the K2's FT, FA, FB and MD answers in turn); bytes after that are not read.
std::optional<std::string> FrequencyFromReply(const RadioCodec& codec, const std::string& reply);

// What the operator is told for a complete reply without a frequency.
std::string BadReplyMessage(const RadioCodec& codec);
// What the operator is told when the port cannot be opened or fails while reading.
std::string PortFailureMessage(const RadioCodec& codec, const PortError& error);

// value / 10^decimals as its shortest decimal text: "14.025", "14.1", "14"; "." whatever the locale.
std::string DecimalText(std::uint64_t value, int decimals);

}  // namespace zelk
