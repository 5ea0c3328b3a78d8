#pragma once
#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QTimer;

namespace tracora {

class PluginRun;

// "Plugin": the registered plug-in's path, green while the file exists and silver when not,
// and "Change..." to choose another executable file.
class TPluginDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPluginDlg(QWidget *parent = nullptr);

    void setPath(const QString &path);
    QString path() const { return path_; }
    // The file dialog "Select Plugin" (tests answer it); an empty answer keeps the path.
    std::function<QString(const QString &current)> askFile;
    // Refusals of a chosen file go through here.
    std::function<void(const QString &text)> refuse;

private:
    void change();

    QString path_;
    QLabel *label_ = nullptr;
};

// The modal wait while a plug-in runs: the time so far and Cancel. It polls the run every
// 100 ms and closes itself when the run has finished (Cancel ends the plug-in first).
class TPluginWaitDlg : public QDialog {
    Q_OBJECT
public:
    TPluginWaitDlg(PluginRun &run, QWidget *parent = nullptr);

    void cancelRun();

protected:
    void reject() override { cancelRun(); }

private:
    void tick();

    PluginRun &run_;
    QLabel *label_ = nullptr;
    QPushButton *cancel_ = nullptr;
    QTimer *timer_ = nullptr;
};

}  // namespace tracora
