#ifndef BLUETOOTHPROTOCOL_H
#define BLUETOOTHPROTOCOL_H

#include "resultlinkprotocol.h"

// The result-link protocol as both Bluetooth links speak it: a 1000-byte
// receive buffer, "MSG_M_UPDATE" left alone, and the peer's binary
// panel-code frames, each taken where it starts among the HL7 frames. Queried records
// carry the five-part disc type.
class BluetoothProtocol : public ResultLinkProtocol
{
public:
    // messagePauseMs: the pause after each message of a bulk send.
    // keepsIdentity: queried records keep their identity number.
    BluetoothProtocol(int messagePauseMs, bool keepsIdentity);

protected:
    // A frame's panel code was taken by the decoder.
    virtual void codeTaken() = 0;

    int otherFrameStart(const QByteArray &buffer, int from) const override;
    bool takeOtherFrame(QByteArray &buffer, int at) override;
    void adjustQueried(AnalyzeResult &record) override;

private:
    const bool m_keepsIdentity;
};

#endif // BLUETOOTHPROTOCOL_H
