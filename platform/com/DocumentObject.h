#pragma once
// Document objects: a component that a host shows as a whole document inside
// its own frame window. The host creates the document by class id, gives it a
// frame, shows it (as often as it brings the document to view) and, when the
// document is to go, asks it to close; the document may ask the user whether
// to save first, and stays open when that save does not happen.
//
//     ComPtr<IDocumentObject> document;
//     createInstance(documentClsid, document);
//     document->SetFrame(&frame);
//     document->Show();
//     ...
//     if (succeeded(document->Close())) document = nullptr;  // else it is still open

#include "platform/com/IUnknown.h"

class QMenuBar;
class QStatusBar;
class QWidget;

namespace platform::com {

// What the host's frame offers a document; the frame outlives the document's use of it.
struct DocumentFrame {
    // The document's widget becomes its child and fills it. The widget's
    // size hint is the size at which the document shows each of its pages
    // whole: it stays as the document turns from page to page, so that the
    // host's window holds still, and it tells a change as any widget does
    // (updateGeometry).
    QWidget* parent = nullptr;
    QMenuBar* menuBar = nullptr;       // where the document puts its menus; null: none
    QStatusBar* statusBar = nullptr;   // where the document shows its status; null: none
};

class IDocumentObject : public IUnknown {
public:
    static constexpr IID iid = makeGuid("{54E5A99D-B5E2-47A8-AF1F-B9998D2822C6}");
    using Base = IUnknown;

    // Places the document in the frame (null: takes it out of its frame).
    virtual HRESULT SetFrame(const DocumentFrame* frame) = 0;
    // Brings the document to view; runs every time the host shows it.
    virtual HRESULT Show() = 0;
    // Ends the document: it may ask to save, then releases what it holds and
    // leaves the frame; the host releases its reference afterwards.
    // OLE_E_PROMPTSAVECANCELLED when the user chose to save and the save was
    // refused or failed: the document then stays open and in its frame, with
    // every unsaved edit, and the host keeps it (and what it shows it for).
    virtual HRESULT Close() = 0;
    // S_OK when the document shows what is not saved (a new visit, typed in
    // or not; edits since its save), else S_FALSE: what the host prints of
    // the document's actions is then what it shows.
    virtual HRESULT IsDirty() = 0;

protected:
    ~IDocumentObject() = default;
};

}  // namespace platform::com
