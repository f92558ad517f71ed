/*
 * Answers the computer seats' questions on one worker thread while the frame loop keeps polling.
 * Ask turns a question into a DecisionKey and returns the last finished answer when its key
 * matches; otherwise Start queues a job holding a copy of the state. Work takes that job, runs the
 * player without the lock, and stores the answer or the failure. Every field both threads touch is
 * guarded by mutex_, and at most one queued job and one finished answer are held at a time.
 */
#include "flow/thinking_seats.h"

#include <stdexcept>
#include <utility>

#include "cards/rules.h"
#include "players/mix_hash.h"

// Equal kinds and equal DecisionFacts give equal keys, so an answer worked out ahead on a copy (as
// Prepare does) is found again when the live state asks the same question.
uint64_t DecisionKey(ThinkingSeats::Kind kind, const GameState& s, int seat) {
    return MixHash(static_cast<uint64_t>(kind) + 1, DecisionFacts(s, seat)) | 1;  // never 0, "none"
}

ThinkingSeats::ThinkingSeats(uint64_t seed, bool seat0, ExpertSettings settings)
    : ThinkingSeats(std::make_unique<ExpertPlayer>(seed, settings), seat0) {}

ThinkingSeats::ThinkingSeats(std::unique_ptr<SeatPlayer> player, bool seat0)
    : player_(std::move(player)), seat0_(seat0), worker_([this] { Work(); }) {}

// stop_ is set under the lock so the worker's wait sees it. A queued job is then dropped, but join
// still waits until a decision that is already running returns.
ThinkingSeats::~ThinkingSeats() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

int16_t ThinkingSeats::Decide(const Job& job) {
    switch (job.kind) {
        case Kind::Contract:
            return player_->Contract(*job.state, job.seat);
        case Kind::TrickCard:
            return player_->TrickCard(*job.state, job.seat);
        case Kind::LayoutSlot:
            return player_->LayoutSlot(*job.state, job.seat);
    }
    return -1;
}

void ThinkingSeats::Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || pending_.has_value(); });
        if (stop_) {
            return;
        }
        // The job leaves pending_ at once, so a newer question can be queued while this one runs.
        // The lock is released so Ask and Prepare never wait on a decision.
        Job job = std::move(*pending_);
        pending_.reset();
        workingKey_ = job.key;
        lock.unlock();
        int16_t answer = -1;
        std::exception_ptr failure;
        // Nothing may leave the worker's function: an escaping exception would end the program before
        // the game could keep its match.
        try {
            answer = Decide(job);
        } catch (const std::exception&) {
            failure = std::current_exception();
        } catch (...) {
            failure = std::make_exception_ptr(std::runtime_error("a computer player failed"));
        }
        // A success replaces the single finished answer. A failure leaves doneKey_ as it was, and
        // from then on ThrowIfFailed throws.
        lock.lock();
        workingKey_ = 0;
        if (failure) {
            failure_ = failure;
        } else {
            doneKey_ = job.key;
            doneAnswer_ = answer;
        }
        answerNews_ = true;
        // The wake runs with mutex_ held, so it must not call any method of this object that
        // locks.
        if (answerWake_) {
            answerWake_();
        }
    }
}

void ThinkingSeats::ThrowIfFailed() const {
    if (failure_) {
        std::rethrow_exception(failure_);
    }
}

// Example: Prepare queues a TrickCard job, and a later frame asks the same question. The key is
// found as workingKey_ or in pending_, so no second copy of the state is made.
void ThinkingSeats::Start(Kind kind, const GameState& s, int seat, uint64_t key) {
    // Called with the lock held. A question already being worked on or queued is not asked twice; a
    // newer one replaces a queued one.
    if (workingKey_ == key || (pending_ && pending_->key == key) || doneKey_ == key) {
        return;
    }
    pending_ = Job{kind, seat, key, std::make_unique<GameState>(s)};
    wake_.notify_one();
}

// None means the caller asks again on a later frame. A failure kept from the worker throws here
// before any answer is returned.
std::optional<int16_t> ThinkingSeats::Ask(Kind kind, const GameState& s, int seat) {
    const uint64_t key = DecisionKey(kind, s, seat);
    std::lock_guard<std::mutex> lock(mutex_);
    ThrowIfFailed();
    if (doneKey_ == key) {
        return doneAnswer_;
    }
    Start(kind, s, seat, key);
    return std::nullopt;
}

std::optional<int16_t> ThinkingSeats::Contract(const GameState& s, int seat) {
    return Ask(Kind::Contract, s, seat);
}

std::optional<int16_t> ThinkingSeats::TrickCard(const GameState& s, int seat) {
    return Ask(Kind::TrickCard, s, seat);
}

std::optional<int16_t> ThinkingSeats::LayoutSlot(const GameState& s, int seat) {
    return Ask(Kind::LayoutSlot, s, seat);
}

void ThinkingSeats::Prepare(const GameState& s) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ThrowIfFailed();  // each frame of a pause passes here: a failure surfaces even with no question
    }
    // Only the pause after a card of an unfinished trick (or a laid card) is safe to look past: the next
    // seat and everything it will see are already settled.
    if (s.Phase != Phase::Paused || s.DelayedPhase != Phase::NormalPlay) {
        return;
    }
    // The look-ahead works on a copy. For a layout, seats with no cards left are skipped, at most
    // one full round of them.
    GameState next = s;
    if (s.Contract == kLayoutContract) {
        for (int tries = 0; tries < kSeats; ++tries) {
            NextSeat(next);
            if (HeldCardCount(next, next.CurrentSeat) != 0) {
                break;
            }
        }
        if ((next.CurrentSeat == kHumanSeat && !seat0_) || !CanPlayLayout(next) || LayoutFinished(next)) {
            return;
        }
        const uint64_t key = DecisionKey(Kind::LayoutSlot, next, next.CurrentSeat);
        std::lock_guard<std::mutex> lock(mutex_);
        Start(Kind::LayoutSlot, next, next.CurrentSeat, key);
        return;
    }
    // With more than three cards on the table the trick is complete, so it is not looked past.
    if (s.TableCount > 3) {
        return;
    }
    const int seat = WrapSeat(s.CurrentSeat + 1);
    if (seat == kHumanSeat && !seat0_) {
        return;
    }
    const uint64_t key = DecisionKey(Kind::TrickCard, s, seat);
    std::lock_guard<std::mutex> lock(mutex_);
    Start(Kind::TrickCard, s, seat, key);
}

bool ThinkingSeats::Thinking() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return workingKey_ != 0 || pending_.has_value();
}

void ThinkingSeats::WakeOnAnswer(std::function<void()> wake) {
    std::lock_guard<std::mutex> lock(mutex_);
    answerWake_ = std::move(wake);
}

bool ThinkingSeats::TakeAnswerNews() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(answerNews_, false);
}
