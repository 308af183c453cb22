// The OLE-advise and data-advise holders a control keeps for its container.
#include "Ole.h"
#include "SnapshotEnumerator.h"

#include <algorithm>
#include <vector>

namespace quorvine {

namespace {

struct Connection {
    DWORD number;
    ComPtr<IAdviseSink> sink;
    FORMATETC format;
    DWORD advf;
};

STATDATA Describe(const Connection& c) {
    STATDATA d{};
    d.formatetc = c.format;
    d.advf = c.advf;
    c.sink.CopyTo(&d.pAdvSink);
    d.dwConnection = c.number;
    return d;
}

void Give(const Connection& c, STATDATA& out) { out = Describe(c); }

// Every STATDATA handed out carries its own reference.
using ConnectionEnumerator = SnapshotEnumerator<IEnumSTATDATA, STATDATA, Connection, &IID_IEnumSTATDATA, Give>;

// The connection table both holders share.
class Connections {
public:
    HRESULT Add(IAdviseSink* sink, const FORMATETC& format, DWORD advf, DWORD* connection) {
        if (!connection) return E_INVALIDARG;
        *connection = 0;
        if (!sink) return E_INVALIDARG;
        Connection c{next_++, ComPtr<IAdviseSink>(sink), format, advf};
        c.format.ptd = nullptr;  // target devices are not kept: nothing here renders for a device
        items_.push_back(std::move(c));
        *connection = items_.back().number;
        return S_OK;
    }
    HRESULT Remove(DWORD connection) {
        auto it = std::find_if(items_.begin(), items_.end(), [&](const Connection& c) { return c.number == connection; });
        if (it == items_.end()) return OLE_E_NOCONNECTION;
        Connection gone = std::move(*it);
        items_.erase(it);
        return S_OK;  // the sink is released after the table is consistent again
    }
    HRESULT Enumerate(IEnumSTATDATA** out) const {
        if (!out) return E_POINTER;
        *out = new ConnectionEnumerator(items_);
        return S_OK;
    }
    // A copy, so a sink that unadvises or advises while it is told changes nothing being walked.
    std::vector<Connection> Snapshot() const { return items_; }
    bool Holds(DWORD connection) const {
        return std::any_of(items_.begin(), items_.end(), [&](const Connection& c) { return c.number == connection; });
    }

private:
    std::vector<Connection> items_;
    DWORD next_ = 1;
};

class OleAdviseHolder final : public IOleAdviseHolder {
public:
    HRESULT QueryInterface(REFIID iid, void** out) override {
        return QueryInterfaceTable({{&IID_IOleAdviseHolder, this}}, iid, out);
    }
    QP7_REFCOUNTED(OleAdviseHolder);
    HRESULT Advise(IAdviseSink* sink, DWORD* connection) override {
        FORMATETC none{0, nullptr, 0, -1, TYMED_NULL};
        return connections_.Add(sink, none, 0, connection);
    }
    HRESULT Unadvise(DWORD connection) override { return connections_.Remove(connection); }
    HRESULT EnumAdvise(IEnumSTATDATA** out) override { return connections_.Enumerate(out); }
    HRESULT SendOnRename(IMoniker* moniker) override {
        for (auto& c : connections_.Snapshot()) c.sink->OnRename(moniker);
        return S_OK;
    }
    HRESULT SendOnSave() override {
        for (auto& c : connections_.Snapshot()) c.sink->OnSave();
        return S_OK;
    }
    HRESULT SendOnClose() override {
        for (auto& c : connections_.Snapshot()) c.sink->OnClose();
        return S_OK;
    }

private:
    ~OleAdviseHolder() = default;
    Connections connections_;
};

class DataAdviseHolder final : public IDataAdviseHolder {
public:
    HRESULT QueryInterface(REFIID iid, void** out) override {
        return QueryInterfaceTable({{&IID_IDataAdviseHolder, this}}, iid, out);
    }
    QP7_REFCOUNTED(DataAdviseHolder);
    HRESULT Advise(IDataObject* data, FORMATETC* format, DWORD advf, IAdviseSink* sink, DWORD* connection) override {
        if (!format) {
            if (connection) *connection = 0;
            return E_INVALIDARG;
        }
        if (HRESULT hr = connections_.Add(sink, *format, advf, connection); Failed(hr)) return hr;
        if (advf & ADVF_PRIMEFIRST) {
            auto all = connections_.Snapshot();
            Tell(all.back(), data);
        }
        return S_OK;
    }
    HRESULT Unadvise(DWORD connection) override { return connections_.Remove(connection); }
    HRESULT EnumAdvise(IEnumSTATDATA** out) override { return connections_.Enumerate(out); }
    HRESULT SendOnDataChange(IDataObject* data, DWORD, DWORD) override {
        for (auto& c : connections_.Snapshot())
            if (connections_.Holds(c.number)) Tell(c, data);
        return S_OK;
    }

private:
    ~DataAdviseHolder() = default;

    // A sink that asked for the data gets it with the notice; when the data object cannot give it in the
    // asked format the notice waits for a change it can give. A one-time connection ends once told.
    void Tell(const Connection& c, IDataObject* data) {
        STGMEDIUM medium{};
        medium.tymed = TYMED_NULL;
        FORMATETC format = c.format;
        if (!(c.advf & ADVF_NODATA) && (!data || Failed(data->GetData(&format, &medium)))) return;
        c.sink->OnDataChange(&format, &medium);
        ReleaseStgMedium(&medium);
        if (c.advf & ADVF_ONLYONCE) connections_.Remove(c.number);
    }

    Connections connections_;
};

}  // namespace

void ReleaseStgMedium(STGMEDIUM* medium) {
    if (!medium) return;
    if (medium->pUnkForRelease) {
        medium->pUnkForRelease->Release();
    } else if (medium->tymed == TYMED_ISTREAM && medium->pstm) {
        medium->pstm->Release();
    } else if (medium->tymed == TYMED_ISTORAGE && medium->pstg) {
        medium->pstg->Release();
    }
    *medium = STGMEDIUM{};
}

HRESULT CreateOleAdviseHolder(IOleAdviseHolder** out) {
    if (!out) return E_INVALIDARG;
    *out = new OleAdviseHolder;
    return S_OK;
}

HRESULT CreateDataAdviseHolder(IDataAdviseHolder** out) {
    if (!out) return E_INVALIDARG;
    *out = new DataAdviseHolder;
    return S_OK;
}

}  // namespace quorvine
