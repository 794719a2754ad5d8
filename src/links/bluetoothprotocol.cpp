/*
 * Fits the result-link protocol to the Bluetooth peers: options with the 1000-byte buffer, the
 * caller's message pause and patient updates off; two hooks that let the base protocol's frame
 * scan find the 0xFC frames and consume them; and the changes every queried record gets. A
 * subclass supplies codeTaken() and the peer writes.
 */
#include "bluetoothprotocol.h"

#include "bluetoothframe.h"

#include "settings/devicesettingini.h"

namespace {

ResultLinkProtocol::Options bluetoothOptions(int messagePauseMs)
{
    ResultLinkProtocol::Options o;
    o.bufferLimit = BluetoothFrame::kBufferLimit;
    o.messagePauseMs = messagePauseMs;
    o.takesPatientUpdates = false;
    return o;
}

} // namespace

BluetoothProtocol::BluetoothProtocol(int messagePauseMs, bool keepsIdentity)
    : ResultLinkProtocol(bluetoothOptions(messagePauseMs))
    , m_keepsIdentity(keepsIdentity)
{ }

int BluetoothProtocol::otherFrameStart(const QByteArray &buffer, int from) const
{
    return buffer.indexOf(char(BluetoothFrame::kStart), from);
}

bool BluetoothProtocol::takeOtherFrame(QByteArray &buffer, int at)
{
    QByteArray payload;
    // Waiting gives false, as the frame's bytes are all still in the buffer until more arrive;
    // Frame and Dropped give true since bytes were removed, even when the decoder refuses the
    // payload.
    switch (BluetoothFrame::takeFrameAt(&buffer, at, &payload)) {
    case BluetoothFrame::Taken::Waiting:
        return false;
    case BluetoothFrame::Taken::Frame:
        if (BluetoothFrame::decodePayload(payload))
            codeTaken();
        return true;
    case BluetoothFrame::Taken::Dropped:
        return true;
    }
    return true;
}

void BluetoothProtocol::adjustQueried(AnalyzeResult &record)
{
    // The Bluetooth peers know the disc without the board versions.
    record.setDiscType(QStringLiteral("%1-%2-%3-%4-%5")
                               .arg(DeviceSettingIni::Instance()->getDeviceID().right(6),
                                    record.softVersion,
                                    record.panelID.rightJustified(2, QLatin1Char('0')),
                                    record.panelLot, QString::number(record.panelIndex)));
    // The curve stamp always goes out as 0; the identity number is cleared unless the link keeps
    // it.
    record.curveStamp = 0;
    if (!m_keepsIdentity)
        record.patientIdentity.clear();
}
