#include "entry/RadioReader.h"

namespace zelk {

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point Now(const RadioTiming& timing) { return timing.now ? timing.now() : Clock::now(); }

RadioReading Failure(std::string message, bool focusExit = false)
{
    RadioReading r;
    r.message = std::move(message);
    r.focusExit = focusExit;
    return r;
}

void Pause(long passes, const std::function<void()>& letPaint, const RadioTiming& timing)
{
    if (!letPaint) return;
    const auto end = Now(timing) + timing.loopBound;
    for (long i = 0; i < passes && Now(timing) < end; ++i) letPaint();
}

enum class Poll { Complete, Silent, Failed };

// Polls until the reply is complete, the count runs out or the time bound passes.
Poll PollForReply(const RadioCodec& codec, SerialPort& port, std::string& reply,
                  const std::function<void()>& letPaint, const RadioTiming& timing)
{
    const auto end = Now(timing) + timing.loopBound;
    for (long count = 1; count < codec.pollLimit; ++count) {
        long waiting = port.Poll(timing.pollWaitMs);
        if (waiting < 0) return Poll::Failed;
        if (waiting > 0) reply += port.ReadAll();
        if (ReplyComplete(codec, reply)) return Poll::Complete;
        if (Now(timing) >= end) break;
        // a silent radio must not leave the page unpainted for the whole bound
        if (letPaint && count % 50 == 0) letPaint();
    }
    return Poll::Silent;
}

}  // namespace

RadioReading ReadWithCodec(const RadioCodec& codec, const std::string& comPort, SerialPorts& ports,
                           const std::function<void()>& letPaint, const RadioTiming& timing)
{
    for (int attempt = 1; attempt <= codec.attempts; ++attempt) {
        PortError error;
        std::unique_ptr<SerialPort> port = ports.Open(comPort, codec.setup, error);
        if (!port) return Failure(PortFailureMessage(codec, error));
        Pause(codec.pauseAfterOpen, letPaint, timing);
        // Only what comes after the question answers it: a radio that answered an earlier reading late,
        // or after an attempt gave up, left that answer waiting.
        if (!port->DropWaiting()) return Failure(PortFailureMessage(codec, port->Error()));
        if (!port->Write(codec.query)) return Failure(PortFailureMessage(codec, port->Error()));
        Pause(codec.pauseAfterQuery, letPaint, timing);

        std::string reply;
        Poll poll = PollForReply(codec, *port, reply, letPaint, timing);
        if (poll == Poll::Failed) return Failure(PortFailureMessage(codec, port->Error()));
        port->Close();
        if (poll == Poll::Silent) {
            if (attempt < codec.attempts) continue;
            return Failure(codec.giveUpMessage, codec.focusExitOnGiveUp);
        }
        std::optional<std::string> text = FrequencyFromReply(codec, reply);
        if (!text) {
            if (codec.retryOnBadReply && attempt < codec.attempts) continue;
            if (codec.retryOnBadReply) return Failure(codec.giveUpMessage);
            // a family that calls an unreadable reply unread sends the focus where its give-up does
            const std::string message = BadReplyMessage(codec);
            return Failure(message, codec.focusExitOnGiveUp && message == codec.giveUpMessage);
        }
        RadioReading r;
        r.ok = true;
        r.frequencyText = *text;
        return r;
    }
    return Failure(codec.giveUpMessage, codec.focusExitOnGiveUp);
}

RadioReading ReadTransceiver(const ConfigValues& config, SerialPorts& ports, Date today,
                             const std::function<void()>& letPaint, const RadioTiming& timing)
{
    if (!RadioReadable(config)) return {};
    std::optional<RadioFamily> family = FamilyOfRig(config.RigName);
    if (!family) return {};
    RadioReading r = ReadWithCodec(CodecFor(*family, config), config.ComPort, ports, letPaint, timing);
    if (r.ok) r.dateText = MmDdYyyy(today);
    return r;
}

}  // namespace zelk
