// Routes the dispatcher's handler calls to the pages that subscribed to them,
// as typed replies: any number of subscribers per reply type, and per pending request kind for the
// generic data reply "enerjial". An "enerjial" reply answers the oldest data
// request that awaits one; a reply to a superseded request is dropped, and
// each stored reply gets the register cursor of its own request. The router
// writes the status text before the data subscribers run and the heading
// after them, unless a subscriber says it did not show its reply. A subscriber
// may end the handling of the whole chunk by throwing (the heading is then
// not written).
//
// A request made on behalf of an asker (server/ui/ReplyAsker.h) has its reply
// go to that asker only: "enerjial" when it is the oldest awaited, a
// date-range reply that names its serial and dates, "Hattayok" for its
// serial when it is the oldest awaited there. Nothing of the pages changes.
#pragma once

#include <QObject>
#include <QPointer>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "server/core/Replies.h"
#include "server/core/ReplyHandlers.h"

namespace izleme {

struct AwaitedRequest;
class PendingRequests;
class ReplyAskers;
class StatusLines;
struct SharedState;

// What a data subscriber made of its reply: shown (or stored), or not, in
// which case the heading is not written over what the subscriber said.
enum class ReplyOutcome { Shown, NotShown };

// An "enerjial" reply under its data request kind.
struct DataReply {
    const EnerjialRoute& route;
    std::string_view text;      // after the 11-byte head, up to its terminator
    std::optional<int> cursor;  // register cursor of the request it answers; nothing: where it stands
};

class ReplyRouter : public ReplyHandlers {
public:
    using DataHandler = std::function<ReplyOutcome(const DataReply&)>;

    // askers: those of the awaited requests; without them, every reply goes to the pages.
    ReplyRouter(SharedState& state, StatusLines& status, PendingRequests& pending, ReplyAskers* askers = nullptr);

    // A reply of type T (server/core/Replies.h), e.g.
    // on<DateRangeReply>([](const DateRangeReply& r) { ... }, this). owner,
    // when given, ends the subscription once it is destroyed.
    template <typename T, typename Fn>
    void on(Fn handler, const QObject* owner = nullptr) {
        addTyped(
            replySlot<T>(), [fn = std::move(handler)](const void* reply) { fn(*static_cast<const T*>(reply)); }, owner);
    }
    // An "enerjial" reply of this kind; handler returns a ReplyOutcome, or
    // nothing for a reply it always shows.
    template <typename Fn>
    void subscribeData(RequestKind kind, Fn handler, const QObject* owner = nullptr) {
        if constexpr (std::is_void_v<std::invoke_result_t<Fn&, const DataReply&>>) {
            addData(
                kind,
                [fn = std::move(handler)](const DataReply& r) {
                    fn(r);
                    return ReplyOutcome::Shown;
                },
                owner);
        } else {
            addData(kind, DataHandler(std::move(handler)), owner);
        }
    }

    // The kind under which the dispatcher recognises "enerjial" in the next
    // chunk: the kind of the oldest awaited request, else the pending kind.
    std::string_view dispatchKind() const;

    // Replies dropped because their request was superseded (for tests and diagnostics).
    int droppedReplies() const { return dropped_; }

    void pong() override;
    void yenimesaj() override;
    void akimdegerleri(const std::array<std::string_view, 7>& fields) override;
    void reaktifenerji(const std::array<std::string_view, 9>& fields) override;
    void tedassycal(const std::array<std::string_view, 9>& fields) override;
    void mesajvar(std::string_view heading, std::string_view body) override;
    void hattayok(std::string_view serial) override;
    void sayacal(std::string_view readout) override;
    void sycdegerleri(const std::array<std::string_view, 3>& fields) override;
    void enerjial(const EnerjialRoute& route, std::string_view text) override;
    void cihazenerji(const std::array<std::string_view, 3>& fields) override;
    void cihazlar(std::string_view group, std::string_view model, std::string_view name,
                  std::string_view serial) override;

private:
    template <typename Fn>
    struct Subscriber {
        Fn fn;
        QPointer<const QObject> owner;
        bool guarded = false;
    };

    using Erased = std::function<void(const void*)>;
    void addData(RequestKind kind, DataHandler handler, const QObject* owner);
    // Each reply type's place in byType_, handed out on first use: a reply
    // finds its subscribers by index, with no lookup by type name.
    static std::size_t nextReplySlot();
    template <typename T>
    static std::size_t replySlot() {
        static const std::size_t slot = nextReplySlot();
        return slot;
    }
    void addTyped(std::size_t slot, Erased handler, const QObject* owner);
    template <typename T>
    void deliver(const T& reply) {
        deliverErased(replySlot<T>(), &reply);
    }
    void deliverErased(std::size_t slot, const void* reply);
    void dateRangeReply(DateRangeReply::Source source, const std::array<std::string_view, 9>& fields);
    void droppedForGoneAsker(const AwaitedRequest& request);

    SharedState& state_;
    StatusLines& status_;
    PendingRequests& pending_;
    ReplyAskers* askers_;
    // By reply slot; a deque, so that a subscriber that subscribes another
    // type while a reply is delivered leaves the list being walked in place.
    std::deque<std::vector<Subscriber<Erased>>> byType_;
    std::map<RequestKind, std::vector<Subscriber<DataHandler>>> byKind_;
    int dropped_ = 0;
};

}  // namespace izleme
