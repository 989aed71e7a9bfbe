#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/AccountRecords.h"

#include <QVector>

// Page object of the image preview ("imagePreview"): one picture in a
// dialog sized to it. The opener (previewImage) sets the size and path.
class Obj_Preview : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"imagePreview"}, "preview", {"imagePreview.html"}) {}
        const PageFunction setImage{this, "setImage"};
    };
    static const Contract contract;

    struct Inputs
    {
        int width = -1;  // -1: none given
        int height = 19; // the page gets height - 20; 19: none given
        QString imagePath;
    };

    Obj_Preview();
    void setInputs(const Inputs& inputs) { m_inputs = inputs; }
    const Inputs& inputs() const { return m_inputs; }

    void loadData(int) override;
    void pageShown() override;

private:
    Inputs m_inputs;
};

// Page object of the operation-result list ("netOptRst"): which items of a
// batch operation succeeded and why the others failed. The opener hands the
// operation's rows over before it runs the dialog.
class Obj_DataOptRst : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"netOptRst"}, "dataOptRst", {"netOptRst.html"}) {}
        const PageFunction setData{this, "setData"};
    };
    static const Contract contract;

    struct Inputs
    {
        QVector<OptResultItem> results;
    };

    Obj_DataOptRst();
    void setInputs(const Inputs& inputs) { m_inputs = inputs; }

    void loadData(int) override;
    void pageShown() override;

private:
    Inputs m_inputs;
};
