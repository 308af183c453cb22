/*
 * Plays a scripted radio on the master side of a pseudo-terminal, while the program under test
 * opens the slave path that Device() returns. The constructor sets the slave raw, writes any
 * preload and only then starts Run on a thread. Run cuts what it reads into fixed-length queries
 * and writes the replies in order. received_, the counters and the first-query line snapshot are
 * shared under mutex_, which is never held while writing or sleeping.
 */
#include "RadioSimulator.h"

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <unistd.h>

namespace zelk::testkit {

SimulatedRadio::SimulatedRadio(RadioScript script) : script_(std::move(script))
{
    char name[256] = {};
    if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0) throw std::runtime_error("openpty failed");
    termios t{};
    tcgetattr(slave_, &t);
    // Raw mode stops the line discipline from echoing or translating bytes, so the program reads
    // each reply byte for byte.
    cfmakeraw(&t);
    tcsetattr(slave_, TCSANOW, &t);
    device_ = name;
    // This is written before the thread starts, so the preload is already waiting in the slave's
    // input when the program opens it.
    if (!script_.preload.empty() &&
        write(master_, script_.preload.data(), script_.preload.size()) != static_cast<ssize_t>(script_.preload.size()))
        throw std::runtime_error("preload failed");
    // the slave stays open here too, so the master never sees a hang-up between two openings
    thread_ = std::thread([this] { Run(); });
}

SimulatedRadio::~SimulatedRadio()
{
    stop_ = true;
    // Run polls with a 10 ms timeout, so it sees stop_ soon unless it is sleeping through a
    // reply's delays; master_ is -1 after a hang-up, hence the check below.
    thread_.join();
    if (master_ >= 0) close(master_);
    close(slave_);
}

std::string SimulatedRadio::Received() const
{
    std::lock_guard lock(mutex_);
    return received_;
}

int SimulatedRadio::Queries() const
{
    std::lock_guard lock(mutex_);
    return queries_;
}

int SimulatedRadio::Answered() const
{
    std::lock_guard lock(mutex_);
    return answered_;
}

std::optional<LineSeen> SimulatedRadio::LineAtFirstQuery() const
{
    std::lock_guard lock(mutex_);
    return line_;
}

void SimulatedRadio::Run()
{
    std::string pending;
    std::size_t next = 0;
    while (!stop_) {
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, 10) <= 0 || !(p.revents & POLLIN)) continue;
        char buf[256];
        ssize_t n = read(master_, buf, sizeof buf);
        if (n <= 0) continue;
        pending.append(buf, static_cast<std::size_t>(n));
        {
            std::lock_guard lock(mutex_);
            received_.append(buf, static_cast<std::size_t>(n));
        }
        // Each queryLength bytes count as one query: with length 3, "FA;" arriving as "F" and then
        // "A;" makes one query, and six bytes arriving at once make two.
        while (pending.size() >= script_.queryLength) {
            pending.erase(0, script_.queryLength);
            {
                std::lock_guard lock(mutex_);
                if (++queries_ == 1) {
                    // the master sees the terminal settings of the program's side
                    termios t{};
                    tcgetattr(master_, &t);
                    int bits = (t.c_cflag & CSIZE) == CS5 ? 5 : (t.c_cflag & CSIZE) == CS6 ? 6 : (t.c_cflag & CSIZE) == CS7 ? 7 : 8;
                    line_ = LineSeen{cfgetospeed(&t), (t.c_cflag & CSTOPB) ? 2 : 1, (t.c_cflag & CRTSCTS) != 0, bits,
                                     (t.c_cflag & PARENB) != 0};
                }
            }
            if (script_.hangUpOnQuery) {
                close(master_);
                master_ = -1;
                return;
            }
            // Past the last reply, a query is counted in queries_ but gets no answer and is not
            // added to answered_.
            if (next >= script_.replies.size()) continue;
            if (next < script_.lateBy.size()) std::this_thread::sleep_for(script_.lateBy[next]);
            const std::string& reply = script_.replies[next++];
            if (script_.byteGap.count() == 0) {
                if (write(master_, reply.data(), reply.size()) < 0) return;
            } else {
                for (char c : reply) {
                    if (write(master_, &c, 1) < 0) return;
                    std::this_thread::sleep_for(script_.byteGap);
                }
            }
            // This is counted only after the whole reply is written, so Answered never runs ahead
            // of the line.
            std::lock_guard lock(mutex_);
            ++answered_;
        }
    }
}

}  // namespace zelk::testkit
