// A control of the form as a Qt widget: the form's operations carried over
// to whatever widget the control's kind made.
#pragma once

#include <QWidget>

#include "form/window.h"

class QButtonGroup;

class TWidgetControl : public TWindowControl {
public:
    // Window: the widget Place measures from. Items: a radio group's
    // buttons, by their index.
    TWidgetControl(TControlId Id, QWidget* Widget, const QWidget* Window, QButtonGroup* Items = nullptr)
        : id_(Id), widget_(Widget), window_(Window), items_(Items) {}

    QWidget* Widget() const { return widget_; }

    std::string Text() const override;
    void SetText(const std::string& Text) override;
    void AppendText(const std::string& Text) override;
    void SetHint(const std::string& Hint) override;
    bool Checked() const override;
    void SetChecked(bool On) override;
    bool Enabled() const override { return widget_->isEnabled(); }
    void SetEnabled(bool On) override { widget_->setEnabled(On); }
    bool Visible() const override { return !widget_->isHidden(); }
    void SetVisible(bool On) override { widget_->setVisible(On); }
    void SetFocus() override;
    int Selection() const override;
    void SetSelection(int Index) override;
    void SetRange(int Min, int Max) override;
    TPlace Place() const override;

private:
    bool HoldsPaths() const;

    TControlId id_;
    QWidget* widget_;
    const QWidget* window_;
    QButtonGroup* items_;
};
