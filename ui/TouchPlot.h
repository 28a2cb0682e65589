// A small plot of a touch curve: how hard a key is struck (across) against how loud it plays.
#pragma once

#include "instrument/Touch.h"

#include <QWidget>

class TouchPlot : public QWidget
{
    Q_OBJECT

public:
    explicit TouchPlot(QWidget *parent = nullptr);

    void setTouch(const kal::instrument::Touch &touch);
    const kal::instrument::VelocityTable &table() const { return m_table; }
    QSize sizeHint() const override { return {96, 72}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    kal::instrument::VelocityTable m_table{};
};
