#include "fuzztarget.h"

#include "data/vorikacode.h"
#include "settings/settingdefaults.h"
#include "settings/xxtea.h"

// The printed panel code in both formats, and the decipher of the wrapped one.
VK7_FUZZ_TARGET(oldcode)
{
    QByteArray text = data;
    VorikaCode *decoder = VorikaCode::Instance();
    if (decoder->checkCode_QR(text))
        decoder->setCodes_QR(text);
    decoder->setCodes_QR(text); // callers test the length first; the decoder must not rely on it
}

VK7_FUZZ_TARGET(newcode)
{
    VorikaCode *decoder = VorikaCode::Instance();
    if (decoder->checkNewCode_QR(data))
        decoder->setNewCodes_QR(data);
    decoder->getcinf_QR(data.left(VorikaCode::kRecordLength));
}

VK7_FUZZ_TARGET(decipher)
{
    const QString key = SettingDefaults::panelCodeKey();
    const QString plain = XXTEA::xxtea_decrypt(QString::fromLatin1(data), key);
    // The first byte, when there is one, also picks a key of its own length.
    if (!data.isEmpty()) {
        const int keyLength = uchar(data.at(0)) % 20;
        XXTEA::xxtea_decrypt(QString::fromLatin1(data.mid(1 + keyLength)),
                             QString::fromLatin1(data.mid(1, keyLength)));
    }
    Q_UNUSED(plain);
}
