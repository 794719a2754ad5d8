<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="zh_CN">
<context>
    <name>AgingDialog</name>
    <message>
        <source>停止检测</source>
        <translation>Остановить тест</translation>
    </message>
    <message>
        <source>未找到agepanel.Pob文件,无法检测!</source>
        <translation>Файл agepanel.Pob не найден, тест невозможен!</translation>
    </message>
</context>
<context>
    <name>AgingScreen</name>
    <message>
        <source>老化状态</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>错误信息</source>
        <translation>Ошибки</translation>
    </message>
    <message>
        <source>删除数据</source>
        <translation>Удалить данные</translation>
    </message>
    <message>
        <source>开始老化检测</source>
        <translation>Начать тест старения</translation>
    </message>
    <message>
        <source>&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;老化检测进行中，状态灯为&lt;span style=&quot;color:green&quot;&gt;绿色&lt;/span&gt;；未开始或正在停止时为&lt;span style=&quot;color:red&quot;&gt;红色&lt;/span&gt;。&lt;/p&gt;&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;按钮显示“开始老化检测”时，按下开始老化检测。&lt;/p&gt;&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;按钮显示“停止检测”时，按下开始停止，停止需要一段时间。&lt;/p&gt;&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;“退出老化”停止所有检测并退出。&lt;/p&gt;</source>
        <translation>&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;Во время теста индикатор &lt;span style=&quot;color:green&quot;&gt;зелёный&lt;/span&gt;; если тест не начат или останавливается — &lt;span style=&quot;color:red&quot;&gt;красный&lt;/span&gt;.&lt;/p&gt;&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;Кнопка «Начать тест старения» запускает тест.&lt;/p&gt;&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;Кнопка «Остановить тест» начинает остановку; она занимает время.&lt;/p&gt;&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;«Выйти из старения» останавливает все проверки и закрывает экран.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;&lt;b&gt;tips:&lt;/b&gt;每次更换芯片时出仓停留&lt;b&gt;&lt;u&gt;10秒&lt;/u&gt;&lt;/b&gt;，请在此时间内取出或放入芯片，否则请等待下一次出仓。&lt;/p&gt;</source>
        <translation>&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;&lt;b&gt;tips:&lt;/b&gt;при каждой смене диска лоток остаётся открытым &lt;b&gt;&lt;u&gt;10 секунд&lt;/u&gt;&lt;/b&gt;: выньте или вставьте диск за это время, иначе дождитесь следующего открытия.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>顶</source>
        <translation>Вверх</translation>
    </message>
    <message>
        <source>尾</source>
        <translation>Конец</translation>
    </message>
    <message>
        <source>退出老化</source>
        <translation>Выйти из старения</translation>
    </message>
    <message>
        <source>停止检测</source>
        <translation>Остановить тест</translation>
    </message>
    <message>
        <source>确定删除老化数据?</source>
        <translation>Удалить данные старения?</translation>
    </message>
    <message>
        <source>删除成功!</source>
        <translation>Удалено!</translation>
    </message>
</context>
<context>
    <name>AnaDialog</name>
    <message>
        <source>检测项目:</source>
        <translation>Тесты:</translation>
    </message>
    <message>
        <source>畜别:</source>
        <translation>Вид:</translation>
    </message>
    <message>
        <source>检测中...</source>
        <translation>Анализ...</translation>
    </message>
    <message>
        <source>工程名称：</source>
        <translation>Проект:</translation>
    </message>
    <message>
        <source>当前阶段：</source>
        <translation>Этап:</translation>
    </message>
    <message>
        <source>计时：</source>
        <translation>Время:</translation>
    </message>
    <message>
        <source>取消检测</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>检测取消中</source>
        <translation>Отмена...</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>编号  :</source>
        <translation>ID    :</translation>
    </message>
    <message>
        <source>畜别  :</source>
        <translation>Вид   :</translation>
    </message>
    <message>
        <source>您确定要取消检测!？取消将作废盘片！</source>
        <translation>Отменить анализ? Диск будет испорчен!</translation>
    </message>
</context>
<context>
    <name>BaseStyleDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
</context>
<context>
    <name>BaudrateDialog</name>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>串口打开失败，请重试</source>
        <translation>Не удалось открыть порт, повторите</translation>
    </message>
</context>
<context>
    <name>CalibrateInfo</name>
    <message>
        <source>定标数据文件已损坏，其中的定标未被使用</source>
        <translation>Файл калибровки повреждён: его калибровки не используются.</translation>
    </message>
    <message>
        <source>定标数据文件已损坏，其中的定标未被使用；原文件保存为%1</source>
        <translation>Файл калибровки повреждён: его калибровки не используются; повреждённый файл сохранён как %1.</translation>
    </message>
</context>
<context>
    <name>CalibrationPagedDialog</name>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>没有相关记录！</source>
        <translation>Записи не найдены!</translation>
    </message>
</context>
<context>
    <name>CalibriteChangeDialog</name>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>保    存</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>系数:</source>
        <translation>Коэфф.:</translation>
    </message>
    <message>
        <source>如果修改定标系数，需要重新做质控检测!</source>
        <translation>После изменения калибровочных коэффициентов нужен новый контроль качества!</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>Сохранено</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Ошибка сохранения</translation>
    </message>
</context>
<context>
    <name>ChamberInOutAgingDialog</name>
    <message>
        <source>进出仓</source>
        <translation>Лоток</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>Начать тест</translation>
    </message>
    <message>
        <source>进出仓状态</source>
        <translation>Состояние лотка</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;&lt;p&gt;绿色：检测进行中&lt;/p&gt;&lt;p&gt;红色：未开始或正在停止&lt;/p&gt;&lt;p&gt;黄色：错误&lt;/p&gt;&lt;p&gt;&lt;b&gt;0201&lt;/b&gt; 出仓时芯片无法释放&lt;/p&gt;&lt;p&gt;&lt;b&gt;0202&lt;/b&gt; 出仓时仓门状态错误&lt;/p&gt;&lt;p&gt;&lt;b&gt;0203&lt;/b&gt; 进仓时仓门状态错误&lt;/p&gt;&lt;p&gt;&lt;b&gt;0204&lt;/b&gt; 进仓时芯片无法锁定&lt;/p&gt;&lt;p&gt;&lt;b&gt;0205&lt;/b&gt; 进仓前升降电机在上方且无法降下&lt;/p&gt;&lt;/div&gt;</source>
        <translation>&lt;div style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;&lt;p&gt;Зелёный: тест идёт&lt;/p&gt;&lt;p&gt;Красный: не начат или останавливается&lt;/p&gt;&lt;p&gt;Жёлтый: ошибка&lt;/p&gt;&lt;p&gt;&lt;b&gt;0201&lt;/b&gt; диск не освобождается при выдвижении лотка&lt;/p&gt;&lt;p&gt;&lt;b&gt;0202&lt;/b&gt; неверное состояние дверцы при выдвижении&lt;/p&gt;&lt;p&gt;&lt;b&gt;0203&lt;/b&gt; неверное состояние дверцы при задвижении&lt;/p&gt;&lt;p&gt;&lt;b&gt;0204&lt;/b&gt; диск не фиксируется при задвижении лотка&lt;/p&gt;&lt;p&gt;&lt;b&gt;0205&lt;/b&gt; подъёмный мотор вверху перед задвижением и не опускается&lt;/p&gt;&lt;/div&gt;</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>停止检测</source>
        <translation>Остановить тест</translation>
    </message>
</context>
<context>
    <name>CheckCancelDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>检测取消中,请等待</source>
        <translation>Отмена анализа, подождите</translation>
    </message>
</context>
<context>
    <name>CheckCustomDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>基础信息</source>
        <translation>Основное</translation>
    </message>
    <message>
        <source>参考范围</source>
        <translation>Норма</translation>
    </message>
    <message>
        <source>打    印</source>
        <translation>Печать</translation>
    </message>
    <message>
        <source>单    位</source>
        <translation>Единицы</translation>
    </message>
    <message>
        <source>项目语言</source>
        <translation>Язык тестов</translation>
    </message>
    <message>
        <source>备    注</source>
        <translation>Примечание</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
</context>
<context>
    <name>CheckDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>取    消</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>检测中...</source>
        <translation>Анализ …</translation>
    </message>
    <message>
        <source>是否提交补盘申请？</source>
        <translation>Отправить запрос на замену диска?</translation>
    </message>
    <message>
        <source>Please contact %1 or your local distributor to apply for a replacement panel.</source>
        <translation>Для замены диска обратитесь по адресу %1 или к местному дистрибьютору.</translation>
    </message>
    <message>
        <source>The instrument is not connected, so the request cannot be submitted. Please contact %1 to apply for a replacement panel, and set up the network under Settings - Communication to submit next time.</source>
        <translation>Прибор не подключен, запрос не может быть отправлен. Для замены диска обратитесь по адресу %1 и настройте сеть в разделе Настройки - Связь.</translation>
    </message>
    <message>
        <source>提交中</source>
        <translation>Отправка</translation>
    </message>
    <message>
        <source>提交成功！</source>
        <translation>Отправлено!</translation>
    </message>
    <message>
        <source>The request was not submitted. Please contact %1 or your local distributor to apply for a replacement panel.</source>
        <translation>Запрос не отправлен. Для замены диска обратитесь по адресу %1 или к местному дистрибьютору.</translation>
    </message>
    <message>
        <source>确定取消检测?确定后盘片将作废!</source>
        <translation>Отменить анализ? Диск станет непригодным!</translation>
    </message>
</context>
<context>
    <name>CheckResultDialog</name>
    <message>
        <source>打开舱门</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>关闭舱门</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>结果保存失败，请记录本次结果！</source>
        <translation>Не удалось сохранить результат, запишите его!</translation>
    </message>
    <message>
        <source>演示用检测结果</source>
        <translation>Демонстрационный результат</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>生化检验报告单</source>
        <translation>Биохимический отчёт</translation>
    </message>
    <message>
        <source>姓名: %1</source>
        <translation>Имя: %1</translation>
    </message>
    <message>
        <source>病历号: %1</source>
        <translation>ID пациента: %1</translation>
    </message>
    <message>
        <source>性别: %1</source>
        <translation>Пол: %1</translation>
    </message>
    <message>
        <source>年龄: %1</source>
        <translation>Возраст: %1</translation>
    </message>
    <message>
        <source>科室:   %1</source>
        <translation>Отделение:   %1</translation>
    </message>
    <message>
        <source>病区: %1</source>
        <translation>Тип пациента: %1</translation>
    </message>
    <message>
        <source>样本类型: %1</source>
        <translation>Тип образца: %1</translation>
    </message>
    <message>
        <source>身份证号: %1</source>
        <translation>Документ: %1</translation>
    </message>
    <message>
        <source>盘片批号: %1</source>
        <translation>Партия: %1</translation>
    </message>
    <message>
        <source>项目名称</source>
        <translation>Тест</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Результат</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Флаг</translation>
    </message>
    <message>
        <source>参考范围</source>
        <translation>Норма</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Ед.</translation>
    </message>
    <message>
        <source>请重新采集样本检测</source>
        <translation>Возьмите новый образец и повторите анализ</translation>
    </message>
    <message>
        <source>请复测样本</source>
        <translation>Повторите анализ образца</translation>
    </message>
    <message>
        <source>样本异常，检测结果仅供参考，建议重新采样检测</source>
        <translation>Образец с отклонениями, результаты только для справки, возьмите новый образец</translation>
    </message>
    <message>
        <source>请重复检测该样本一次</source>
        <translation>Повторите анализ этого образца один раз</translation>
    </message>
    <message>
        <source>报告时间: %1</source>
        <translation>Время отчёта: %1</translation>
    </message>
    <message>
        <source>检验医师: </source>
        <translation>Исполнитель: </translation>
    </message>
    <message>
        <source>审核医师: </source>
        <translation>Проверил: </translation>
    </message>
    <message>
        <source>本次检验结果仅对该样本负责</source>
        <translation>Результаты относятся только к этому образцу</translation>
    </message>
    <message>
        <source>出舱中...</source>
        <translation>Открытие лотка…</translation>
    </message>
    <message>
        <source>请取出盘片并关闭舱门</source>
        <translation>Извлеките диск и закройте лоток</translation>
    </message>
    <message>
        <source>进舱中...</source>
        <translation>Закрытие лотка…</translation>
    </message>
    <message>
        <source>请联系官微《拓维泽客户服务中心》</source>
        <translation>请联系官微《拓维泽客户服务中心》</translation>
    </message>
    <message>
        <source>请联系当地经销商或%1</source>
        <translation>Обратитесь к местному дистрибьютору или %1</translation>
    </message>
    <message>
        <source>故障码：%1</source>
        <translation>Код ошибки: %1</translation>
    </message>
    <message>
        <source>危急值无法读取，请人工核对：%1</source>
        <translation>Критические значения не читаются, проверьте вручную: %1</translation>
    </message>
    <message>
        <source>软件运行异常，请重启仪器再用于样本检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>Ошибка ПО. Перезапустите анализатор перед анализом. При повторе прекратите работу и обратитесь к дистрибьютору или %1.</translation>
    </message>
    <message>
        <source>试剂盘异常，请更换试剂盘检测。如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>Ошибка диска, используйте новый диск. При повторе прекратите работу и обратитесь к дистрибьютору или %1.</translation>
    </message>
    <message>
        <source>0206  电机转速异常，请重启仪器再用于样本检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>0206  Ошибка скорости мотора. Перезапустите анализатор. При повторе прекратите работу и обратитесь к дистрибьютору или %1.</translation>
    </message>
    <message>
        <source>0214  光学窗口脏污，请重启仪器再用于样本检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>0214  Оптическое окно загрязнено. Перезапустите анализатор. При повторе прекратите работу и обратитесь к дистрибьютору или %1.</translation>
    </message>
    <message>
        <source>02081  血样加样量不足或样本中小凝块堵塞流道。请更换试剂盘并加入足量合格抗凝样本检测。</source>
        <translation>02081  Мало образца или сгусток перекрыл канал. Используйте новый диск и достаточно антикоагулированного образца.</translation>
    </message>
    <message>
        <source>02082  样本与稀释液加反。请更换试剂盘，正确加样后检测。</source>
        <translation>02082  Образец и разбавитель перепутаны. Используйте новый диск и загрузите его правильно.</translation>
    </message>
    <message>
        <source>0209  稀释液加样不足。请查看加样枪并确保吸头插紧，更换试剂盘并加入足量稀释液进行检测。</source>
        <translation>0209  Мало разбавителя. Проверьте пипетку и наконечник, используйте новый диск с достаточным разбавителем.</translation>
    </message>
    <message>
        <source>0236  光源故障，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>0236  Неисправность источника света. При повторе прекратите работу и обратитесь к дистрибьютору или %1.</translation>
    </message>
    <message>
        <source>0231  样本严重溶血，请重新采血后检测。</source>
        <translation>0231  Сильный гемолиз, возьмите новую кровь и повторите.</translation>
    </message>
    <message>
        <source>0232  样本脂血程度较高，可以高速离心处理样本后吸取脂层以下合格的血浆复测，勿稀释样本。如重复报错，请选用其他方式检测。</source>
        <translation>0232  Сильная липемия. Отцентрифугируйте и повторите с плазмой под слоем липидов, не разбавляйте. При повторе используйте другой метод.</translation>
    </message>
    <message>
        <source>0235  全血样本可能凝血或者血容积过高堵塞流道，建议离心成血清或者血浆进行检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>0235  Цельная кровь свернулась или гематокрит высок. Отцентрифугируйте до сыворотки или плазмы. При повторе обратитесь к дистрибьютору или %1.</translation>
    </message>
    <message>
        <source>试剂盘异常，请更换试剂盘检测。请确认试剂盘是否存在超温运输或超温储存（超过2-8℃）的情况。如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>Ошибка диска, используйте новый диск. Проверьте, что диски хранились при 2-8 °C. При повторе обратитесь к дистрибьютору или %1.</translation>
    </message>
    <message>
        <source>稀释液加量过多，请注意稀释液加样量并重新检测，若重复出现，请中断检测并联系当地经销商或%1。</source>
        <translation>Слишком много разбавителя. Следите за объёмом и повторите. При повторе обратитесь к дистрибьютору или %1.</translation>
    </message>
    <message>
        <source>0237  样本异常会影响血氨检测。如为严重黄疸样本，可将血浆样本稀释一倍后复测。（不可使用全血样本直接稀释）</source>
        <translation>0237  Образец искажает аммиак. Сильно желтушную плазму разбавьте 1:1 и повторите (цельную кровь не разбавлять).</translation>
    </message>
    <message>
        <source>软件运行异常，设备进舱后会自动重启，请重启后再试。</source>
        <translation>软件运行异常，设备进舱后会自动重启，请重启后再试。</translation>
    </message>
    <message>
        <source>报告时间：%1</source>
        <translation>Время отчёта: %1</translation>
    </message>
    <message>
        <source>岁</source>
        <translation>лет</translation>
    </message>
    <message>
        <source>天</source>
        <translation>дн.</translation>
    </message>
    <message>
        <source>月</source>
        <translation>мес.</translation>
    </message>
    <message>
        <source>男</source>
        <translation>Муж</translation>
    </message>
    <message>
        <source>女</source>
        <translation>Жен</translation>
    </message>
    <message>
        <source>黄疸</source>
        <translation>желтуха</translation>
    </message>
    <message>
        <source>溶血</source>
        <translation>гемолиз</translation>
    </message>
    <message>
        <source>脂血</source>
        <translation>липемия</translation>
    </message>
    <message>
        <source>请清洁风扇过滤网</source>
        <translation>Очистите фильтр вентилятора</translation>
    </message>
    <message>
        <source>未输入年龄，默认成人参考范围。</source>
        <translation>Возраст не указан; нормы для взрослых.</translation>
    </message>
    <message>
        <source>样本异常会影响血氨检测。如为严重黄疸样本，可将血浆样本稀释一倍后复测。（不可使用全血样本直接稀释）</source>
        <translation>Образец искажает аммиак. Сильно желтушную плазму разбавьте 1:1 и повторите (цельную кровь не разбавлять).</translation>
    </message>
    <message>
        <source>姓       名：%1</source>
        <translation>Имя: %1</translation>
    </message>
    <message>
        <source>病  历  号：%1</source>
        <translation>ID пациента: %1</translation>
    </message>
    <message>
        <source>性       别：%1</source>
        <translation>Пол: %1</translation>
    </message>
    <message>
        <source>年       龄：%1</source>
        <translation>Возраст: %1</translation>
    </message>
    <message>
        <source>科       室：%1</source>
        <translation>Отделение: %1</translation>
    </message>
    <message>
        <source>病       区：%1</source>
        <translation>Тип пациента: %1</translation>
    </message>
    <message>
        <source>样本类型：%1</source>
        <translation>Тип образца: %1</translation>
    </message>
    <message>
        <source>盘片批号：%1</source>
        <translation>Партия: %1</translation>
    </message>
    <message>
        <source>检验结果</source>
        <translation>Результат</translation>
    </message>
    <message>
        <source>结果提示</source>
        <translation>Флаг</translation>
    </message>
    <message>
        <source>参考单位</source>
        <translation>Ед.</translation>
    </message>
    <message>
        <source>送检时间：</source>
        <translation>Направлено: </translation>
    </message>
    <message>
        <source>检验时间：%1</source>
        <translation>Анализ: %1</translation>
    </message>
    <message>
        <source>打印时间：%1</source>
        <translation>Печать: %1</translation>
    </message>
    <message>
        <source>送 检 者：</source>
        <translation>Направил: </translation>
    </message>
    <message>
        <source>检 验 者：</source>
        <translation>Исполнитель: </translation>
    </message>
    <message>
        <source>审 核 者：</source>
        <translation>Проверил: </translation>
    </message>
    <message>
        <source>备    注：%1</source>
        <translation>Примечание: %1</translation>
    </message>
    <message>
        <source>注：本次检验结果仅对该样本负责</source>
        <translation>Примечание: результаты относятся только к этому образцу</translation>
    </message>
    <message>
        <source>质控检验报告单</source>
        <translation>Отчёт контроля качества</translation>
    </message>
    <message>
        <source>质控批号: %1</source>
        <translation>Партия контроля: %1</translation>
    </message>
    <message>
        <source>备    注：</source>
        <translation>Примечание: </translation>
    </message>
    <message>
        <source>是否打印结果报告？</source>
        <translation>Печатать отчёт?</translation>
    </message>
    <message>
        <source>没有连接打印机!</source>
        <translation>Принтер не подключен!</translation>
    </message>
    <message>
        <source>打印失败，请检查打印机!</source>
        <translation>Ошибка печати, проверьте принтер!</translation>
    </message>
    <message>
        <source>打印中</source>
        <translation>Печать</translation>
    </message>
    <message>
        <source>      &#x3000;        生化检验报告单</source>
        <translation>      Биохимический отчёт</translation>
    </message>
    <message>
        <source>科室: %1</source>
        <translation>Отделение: %1</translation>
    </message>
    <message>
        <source>盘片批号: %1-</source>
        <translation>Партия: %1-</translation>
    </message>
    <message>
        <source>检验项目       检验结果  提示  参考范围   单位</source>
        <translation>Тест           Результат Флаг  Норма      Ед.</translation>
    </message>
    <message>
        <source>样本异常,检测结果仅供参考,建议重新采样检测</source>
        <translation>Образец с отклонениями, результаты только для справки, возьмите новый образец</translation>
    </message>
    <message>
        <source>检验项目           检验结果            单位</source>
        <translation>Тест               Результат           Ед.</translation>
    </message>
    <message>
        <source>请确认是否使用了EDTA采血管？</source>
        <translation>Использовались пробирки с ЭДТА?</translation>
    </message>
    <message>
        <source>请使用肝素锂采血管</source>
        <translation>Используйте пробирки с гепарином лития</translation>
    </message>
    <message>
        <source>请确认是否使用了生理盐水？</source>
        <translation>Использовался физраствор?</translation>
    </message>
    <message>
        <source>请使用灭菌注射用水</source>
        <translation>Используйте стерильную воду для инъекций</translation>
    </message>
    <message>
        <source>稀释液可能存在问题</source>
        <translation>Возможна проблема с разбавителем</translation>
    </message>
    <message>
        <source>请使用合格的灭菌注射用水</source>
        <translation>Используйте подходящую стерильную воду для инъекций</translation>
    </message>
</context>
<context>
    <name>CheckStart</name>
    <message>
        <source>当前硬件版本1不是最新版，为不影响使用，请前往“系统设置”→“设备信息”完成硬件1升级。</source>
        <translation>Версия оборудования 1 устарела. Обновите её: «Настройки» → «Информация о приборе»</translation>
    </message>
    <message>
        <source>纸已用完，请更换打印纸</source>
        <translation>Закончилась бумага, вставьте новый рулон</translation>
    </message>
    <message>
        <source>扫描器异常。外置扫描器请重新插拔扫描器，内置扫描器请重启设备；</source>
        <translation>Сбой сканера. Внешний сканер переподключите, при встроенном сканере перезапустите прибор</translation>
    </message>
    <message>
        <source>故障码：0302</source>
        <translation>Код ошибки: 0302</translation>
    </message>
    <message>
        <source>存储空间已满，检测结果无法保存，请联系售后服务</source>
        <translation>Нет места в памяти: результаты не могут быть сохранены. Обратитесь в сервис.</translation>
    </message>
    <message>
        <source>安装目录无法写入，检测结果无法保存，请联系售后服务</source>
        <translation>Нет записи в папку установки: результаты не могут быть сохранены. Обратитесь в сервис.</translation>
    </message>
    <message>
        <source>数据库已损坏，检测结果无法保存，请联系售后服务</source>
        <translation>База данных повреждена: результаты не могут быть сохранены. Обратитесь в сервис.</translation>
    </message>
    <message>
        <source>设置文件已损坏，已恢复上次保存的设置</source>
        <translation>Файл настроек был повреждён: восстановлены последние сохранённые настройки.</translation>
    </message>
    <message>
        <source>设置文件已损坏，以下设置已恢复默认值：%1</source>
        <translation>Файл настроек был повреждён: эти настройки сброшены: %1</translation>
    </message>
</context>
<context>
    <name>ChkTypeSelectDialog</name>
    <message>
        <source>请选择要修改的试剂盒类型:</source>
        <translation>Выберите тип диска:</translation>
    </message>
</context>
<context>
    <name>ConsoleMaintenance</name>
    <message>
        <source>请插入U盘</source>
        <translation>Вставьте USB-диск</translation>
    </message>
    <message>
        <source>复制失败</source>
        <translation>Ошибка копирования</translation>
    </message>
    <message>
        <source>复制成功</source>
        <translation>Скопировано</translation>
    </message>
    <message>
        <source>删除失败!</source>
        <translation>Ошибка удаления!</translation>
    </message>
    <message>
        <source>删除成功!</source>
        <translation>Удалено!</translation>
    </message>
    <message>
        <source>切换失败!</source>
        <translation>Ошибка переключения!</translation>
    </message>
    <message>
        <source>切换成功!</source>
        <translation>Переключено!</translation>
    </message>
</context>
<context>
    <name>CriticalValueDialog</name>
    <message>
        <source>项目名称</source>
        <translation>Тест</translation>
    </message>
    <message>
        <source>低值</source>
        <translation>Мин.</translation>
    </message>
    <message>
        <source>高值</source>
        <translation>Макс.</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Ед.</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>新    增</source>
        <translation>Новая</translation>
    </message>
    <message>
        <source>删    除</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>保    存</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>项目名称不能为空，请确认后重试！第%1行</source>
        <translation>Строка %1: выберите тест!</translation>
    </message>
    <message>
        <source>项目重复：%1（第%2页第%3行，第%4页第%5行）</source>
        <translation>%1 дважды: стр. %2 строка %3, стр. %4 строка %5</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Ошибка сохранения</translation>
    </message>
    <message>
        <source>确认删除当前行</source>
        <translation>Удалить текущую строку?</translation>
    </message>
</context>
<context>
    <name>DatabaseDialog</name>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>导    出</source>
        <translation>Экспорт</translation>
    </message>
    <message>
        <source>删    除</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>请插入U盘</source>
        <translation>Вставьте USB-диск</translation>
    </message>
    <message>
        <source>文件已经存在，是否替换现有文件</source>
        <translation>Файл уже есть. Заменить?</translation>
    </message>
    <message>
        <source>保存中</source>
        <translation>Сохранение</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>Сохранено</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Ошибка сохранения!</translation>
    </message>
    <message>
        <source>确定删除?删除后无法恢复!</source>
        <translation>Удалить? Восстановить будет нельзя!</translation>
    </message>
    <message>
        <source>设备将会重启</source>
        <translation>Прибор перезапустится</translation>
    </message>
    <message>
        <source>删除成功</source>
        <translation>Удалено</translation>
    </message>
    <message>
        <source>删除失败</source>
        <translation>Ошибка удаления</translation>
    </message>
</context>
<context>
    <name>DateTimeSelectDialog</name>
    <message>
        <source>开始时间:</source>
        <translation>Начало:</translation>
    </message>
    <message>
        <source>结束时间:</source>
        <translation>Конец:</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>查    询</source>
        <translation>Поиск</translation>
    </message>
</context>
<context>
    <name>DateTimeSetDialog</name>
    <message>
        <source>日期:</source>
        <translation>Дата:</translation>
    </message>
    <message>
        <source>时间:</source>
        <translation>Время:</translation>
    </message>
    <message>
        <source>时</source>
        <translation>ч</translation>
    </message>
    <message>
        <source>分</source>
        <translation>мин</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>с</translation>
    </message>
    <message>
        <source>保    存</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>日期或时间设置失败，请检查后重试!</source>
        <translation>Дата или время не установлены, проверьте и повторите!</translation>
    </message>
    <message>
        <source>保存成功!</source>
        <translation>Сохранено!</translation>
    </message>
    <message>
        <source>系统日期及时间异常，请调整至当前日期、时间。</source>
        <translation>Системные дата и время неверны, установите текущие дату и время.</translation>
    </message>
    <message>
        <source>自动同步</source>
        <translation>Автосинхр.</translation>
    </message>
    <message>
        <source>时间已设置，但未能写入电池时钟，重启后可能需要重新设置!</source>
        <translation>Время установлено, но часы с батареей не записаны; после перезапуска может потребоваться установить его снова!</translation>
    </message>
</context>
<context>
    <name>DebugAgingDialog</name>
    <message>
        <source>电机老化</source>
        <translation>Старение мотора</translation>
    </message>
    <message>
        <source>进出舱老化</source>
        <translation>Старение лотка</translation>
    </message>
    <message>
        <source>曝光老化</source>
        <translation>Старение экспозиции</translation>
    </message>
    <message>
        <source>下位机重启</source>
        <translation>Перезапуск платы</translation>
    </message>
    <message>
        <source>SPI老化</source>
        <translation>Старение SPI</translation>
    </message>
    <message>
        <source>整体老化</source>
        <translation>Полное старение</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
</context>
<context>
    <name>DebugDialog</name>
    <message>
        <source>设置</source>
        <translation>Настр.</translation>
    </message>
    <message>
        <source>DA设置</source>
        <translation>ЦАП</translation>
    </message>
    <message>
        <source>图像显示</source>
        <translation>Сигнал</translation>
    </message>
    <message>
        <source>性能检测</source>
        <translation>Тесты</translation>
    </message>
    <message>
        <source>暗电流</source>
        <translation>Темн.</translation>
    </message>
    <message>
        <source>出厂配置</source>
        <translation>Завод</translation>
    </message>
    <message>
        <source>硬件</source>
        <translation>Плата</translation>
    </message>
    <message>
        <source>调试设置</source>
        <translation>Сервис</translation>
    </message>
    <message>
        <source>请输入“062”</source>
        <translation>Введите «062»</translation>
    </message>
    <message>
        <source>警告！该命令很危险</source>
        <translation>Внимание! Опасная команда</translation>
    </message>
    <message>
        <source>电机控制：</source>
        <translation>Мотор:</translation>
    </message>
    <message>
        <source>调速</source>
        <translation>Скорость</translation>
    </message>
    <message>
        <source>启动</source>
        <translation>Пуск</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>正转</source>
        <translation>По час.</translation>
    </message>
    <message>
        <source>反转</source>
        <translation>Против</translation>
    </message>
    <message>
        <source>力矩设置</source>
        <translation>Момент</translation>
    </message>
    <message>
        <source>温度控制</source>
        <translation>Температура</translation>
    </message>
    <message>
        <source>调温</source>
        <translation>Задать</translation>
    </message>
    <message>
        <source>停止加热</source>
        <translation>Нагрев выкл.</translation>
    </message>
    <message>
        <source>温度手动校正</source>
        <translation>Ручная корр.</translation>
    </message>
    <message>
        <source>温度自动校正</source>
        <translation>Авто корр.</translation>
    </message>
    <message>
        <source>IR电流</source>
        <translation>Ток IR</translation>
    </message>
    <message>
        <source>DA调试：</source>
        <translation>Уровни ЦАП:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>定位数据</source>
        <translation>Позиция</translation>
    </message>
    <message>
        <source>读取定位</source>
        <translation>Читать</translation>
    </message>
    <message>
        <source>零点</source>
        <translation>Ноль</translation>
    </message>
    <message>
        <source>非零</source>
        <translation>Не ноль</translation>
    </message>
    <message>
        <source>通道1：</source>
        <translation>Кан. 1:</translation>
    </message>
    <message>
        <source>通道2：</source>
        <translation>Кан. 2:</translation>
    </message>
    <message>
        <source>强制采集</source>
        <translation>Сбор</translation>
    </message>
    <message>
        <source>获取数据</source>
        <translation>Данные</translation>
    </message>
    <message>
        <source>多路开关调试：</source>
        <translation>Мультиплексор:</translation>
    </message>
    <message>
        <source>曝光控制</source>
        <translation>Экспозиция</translation>
    </message>
    <message>
        <source>定位曝光</source>
        <translation>По позиции</translation>
    </message>
    <message>
        <source>强制曝光</source>
        <translation>Принудит.</translation>
    </message>
    <message>
        <source>延时</source>
        <translation>Задержка</translation>
    </message>
    <message>
        <source>孔位</source>
        <translation>Лунка</translation>
    </message>
    <message>
        <source>次数</source>
        <translation>Кол-во</translation>
    </message>
    <message>
        <source>杂散光</source>
        <translation>Рассеянный свет</translation>
    </message>
    <message>
        <source>线性范围</source>
        <translation>Линейность</translation>
    </message>
    <message>
        <source>准确度</source>
        <translation>Точность</translation>
    </message>
    <message>
        <source>稳定性</source>
        <translation>Стабильность</translation>
    </message>
    <message>
        <source>重复性</source>
        <translation>Повторяемость</translation>
    </message>
    <message>
        <source>温度波动</source>
        <translation>Температура</translation>
    </message>
    <message>
        <source>串口测试</source>
        <translation>Тест COM</translation>
    </message>
    <message>
        <source>网口测试</source>
        <translation>Тест сети</translation>
    </message>
    <message>
        <source>MAC设置</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>机器编号</source>
        <translation>Номер</translation>
    </message>
    <message>
        <source>自动调试</source>
        <translation>Автонастройка</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>Старт</translation>
    </message>
    <message>
        <source>比色皿</source>
        <translation>Кювета</translation>
    </message>
    <message>
        <source>检测孔</source>
        <translation>Лунка</translation>
    </message>
    <message>
        <source>对比孔</source>
        <translation>Сравн.</translation>
    </message>
    <message>
        <source>λ1波长</source>
        <translation>λ1</translation>
    </message>
    <message>
        <source>λ2波长</source>
        <translation>λ2</translation>
    </message>
    <message>
        <source>亚硝酸盐</source>
        <translation>Нитрит</translation>
    </message>
    <message>
        <source>纯化水</source>
        <translation>Вода</translation>
    </message>
    <message>
        <source>试剂</source>
        <translation>Реагент</translation>
    </message>
    <message>
        <source>吸光度线性范围</source>
        <translation>Линейность</translation>
    </message>
    <message>
        <source>间隔时间</source>
        <translation>Интервал</translation>
    </message>
    <message>
        <source>测试次数</source>
        <translation>Повторы</translation>
    </message>
    <message>
        <source>吸光度准确度</source>
        <translation>Точность</translation>
    </message>
    <message>
        <source>十次开始检测</source>
        <translation>10 раз</translation>
    </message>
    <message>
        <source>单次开始检测</source>
        <translation>1 раз</translation>
    </message>
    <message>
        <source>稳定性2</source>
        <translation>Стабильн. 2</translation>
    </message>
    <message>
        <source>吸光度重复性</source>
        <translation>Повторяемость</translation>
    </message>
    <message>
        <source>温度测试</source>
        <translation>Тест темп.</translation>
    </message>
    <message>
        <source>声音测试</source>
        <translation>Тест звука</translation>
    </message>
    <message>
        <source>数据发送</source>
        <translation>Передано</translation>
    </message>
    <message>
        <source>数据接收</source>
        <translation>Принято</translation>
    </message>
    <message>
        <source>设置机器编号</source>
        <translation>Номер прибора</translation>
    </message>
    <message>
        <source>设置编号</source>
        <translation>Задать номер</translation>
    </message>
    <message>
        <source>设置蓝牙名称</source>
        <translation>Имя Bluetooth</translation>
    </message>
    <message>
        <source>测试</source>
        <translation>Тест</translation>
    </message>
    <message>
        <source>保存配置</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>通道1暗电流</source>
        <translation>Темн. кан. 1</translation>
    </message>
    <message>
        <source>通道2暗电流</source>
        <translation>Темн. кан. 2</translation>
    </message>
    <message>
        <source>采集值</source>
        <translation>Изм.</translation>
    </message>
    <message>
        <source>默认值</source>
        <translation>Норма</translation>
    </message>
    <message>
        <source>绝对差</source>
        <translation>Разн.</translation>
    </message>
    <message>
        <source>+12V电源阈值</source>
        <translation>Порог +12В</translation>
    </message>
    <message>
        <source>-12V电源阈值</source>
        <translation>Порог -12В</translation>
    </message>
    <message>
        <source>IR阈值</source>
        <translation>Порог IR</translation>
    </message>
    <message>
        <source>±12V和IR设置</source>
        <translation>±12В и IR</translation>
    </message>
    <message>
        <source>一键复制</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>更换进出舱架</source>
        <translation>Лоток</translation>
    </message>
    <message>
        <source>进舱</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>出舱</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>中止检测</source>
        <translation>Прервать</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>设置失败</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>设置成功
编号为: %1</source>
        <translation>Готово
Номер: %1</translation>
    </message>
    <message>
        <source>设置成功</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>MAC地址一致</source>
        <translation>MAC совпадают</translation>
    </message>
    <message>
        <source>MAC地址不一致</source>
        <translation>MAC различаются</translation>
    </message>
    <message>
        <source>网口测试通过！</source>
        <translation>Сеть в порядке!</translation>
    </message>
    <message>
        <source>网口测试未通过！</source>
        <translation>Ошибка сети!</translation>
    </message>
    <message>
        <source>串口测试未通过！</source>
        <translation>Ошибка COM!</translation>
    </message>
    <message>
        <source>串口测试通过！</source>
        <translation>COM в порядке!</translation>
    </message>
    <message>
        <source>无盘片!</source>
        <translation>Нет диска!</translation>
    </message>
    <message>
        <source>校正成功</source>
        <translation>Скорректировано</translation>
    </message>
    <message>
        <source>校正失败</source>
        <translation>Ошибка коррекции</translation>
    </message>
    <message>
        <source>定位曝光条件不满足</source>
        <translation>Условия позиционной экспозиции не выполнены</translation>
    </message>
    <message>
        <source>没有定位数据</source>
        <translation>Нет данных позиционирования</translation>
    </message>
    <message>
        <source>放入盘片，并关闭舱门</source>
        <translation>Вставьте диск и закройте лоток</translation>
    </message>
    <message>
        <source>无盘片</source>
        <translation>Нет диска</translation>
    </message>
    <message>
        <source>转速未稳定在1200</source>
        <translation>Скорость не установилась на 1200</translation>
    </message>
    <message>
        <source>IR电流调节超限</source>
        <translation>Уровень ИК вне диапазона настройки</translation>
    </message>
    <message>
        <source>零点，非零点不能满足条件</source>
        <translation>Нулевая и ненулевая точки не удовлетворяют условию</translation>
    </message>
    <message>
        <source>未采集到数据</source>
        <translation>Данные не собраны</translation>
    </message>
    <message>
        <source>延时初始值加200后不满足条件</source>
        <translation>Условие не выполнено при начальной задержке + 200</translation>
    </message>
    <message>
        <source>延时超限</source>
        <translation>Задержка вне диапазона</translation>
    </message>
    <message>
        <source>延时起始值</source>
        <translation>Начало задержки</translation>
    </message>
    <message>
        <source>延时终止值</source>
        <translation>Конец задержки</translation>
    </message>
    <message>
        <source>延时值</source>
        <translation>Задержка</translation>
    </message>
    <message>
        <source>结果:</source>
        <translation>Результат:</translation>
    </message>
    <message>
        <source>当前第</source>
        <translation>Точка</translation>
    </message>
    <message>
        <source>次</source>
        <translation>сейчас</translation>
    </message>
    <message>
        <source>吸光度结果</source>
        <translation>Оптич. плотность</translation>
    </message>
    <message>
        <source>相对偏差</source>
        <translation>Отн. отклонение</translation>
    </message>
    <message>
        <source>已测试次数：</source>
        <translation>Измерено:</translation>
    </message>
    <message>
        <source>十次曝光</source>
        <translation>Десять вспышек</translation>
    </message>
    <message>
        <source>单次曝光</source>
        <translation>Одна вспышка</translation>
    </message>
    <message>
        <source>确定仓门已进仓或者请选择比色皿</source>
        <translation>Задвиньте лоток или выберите кювету</translation>
    </message>
    <message>
        <source>请选择当前检测次数</source>
        <translation>Выберите текущую точку</translation>
    </message>
    <message>
        <source>线性范围少于4个点</source>
        <translation>В линейном диапазоне меньше 4 точек</translation>
    </message>
    <message>
        <source>十次</source>
        <translation>Десять </translation>
    </message>
    <message>
        <source>单次</source>
        <translation>Одна </translation>
    </message>
    <message>
        <source>请更换比色皿</source>
        <translation>Замените кювету</translation>
    </message>
    <message>
        <source>保存失败!</source>
        <translation>Ошибка сохранения!</translation>
    </message>
</context>
<context>
    <name>DeviceInfoDialog</name>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>更新软件</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>更新硬件1</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>更新硬件2</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>上传</source>
        <translation>Отправить</translation>
    </message>
    <message>
        <source>《隐私政策》</source>
        <translation>Конфиденциальность</translation>
    </message>
    <message>
        <source>设备编号：</source>
        <translation>Серийный номер:</translation>
    </message>
    <message>
        <source>软件版本：</source>
        <translation>Версия ПО:</translation>
    </message>
    <message>
        <source>硬件版本1：</source>
        <translation>Оборудование 1:</translation>
    </message>
    <message>
        <source>硬件版本2：</source>
        <translation>Оборудование 2:</translation>
    </message>
    <message>
        <source>日志：</source>
        <translation>Журнал:</translation>
    </message>
    <message>
        <source>服务器上次同步时间:%1</source>
        <translation>Последняя синхронизация: %1</translation>
    </message>
    <message>
        <source>请等待</source>
        <translation>Подождите</translation>
    </message>
    <message>
        <source>请到通信界面配置网络连接</source>
        <translation>Настройте сеть в разделе Связь</translation>
    </message>
    <message>
        <source>升级文件未下载完，请稍后升级</source>
        <translation>Обновление ещё загружается. Обновите позже</translation>
    </message>
    <message>
        <source>已经是最新程序!</source>
        <translation>Уже последняя версия!</translation>
    </message>
    <message>
        <source>网络断开，请重新连接网络</source>
        <translation>Сеть отключена. Подключитесь снова</translation>
    </message>
    <message>
        <source>发现新版本,请更新</source>
        <translation>Найдена новая версия, обновите</translation>
    </message>
    <message>
        <source>更新成功!</source>
        <translation>Обновлено!</translation>
    </message>
    <message>
        <source>更新失败!</source>
        <translation>Ошибка обновления!</translation>
    </message>
    <message>
        <source>正在压缩</source>
        <translation>Сжатие</translation>
    </message>
    <message>
        <source>正在上传</source>
        <translation>Отправка</translation>
    </message>
    <message>
        <source>上传失败!</source>
        <translation>Ошибка отправки!</translation>
    </message>
    <message>
        <source>上传成功!</source>
        <translation>Отправлено!</translation>
    </message>
    <message>
        <source>上传超时!</source>
        <translation>Время отправки истекло!</translation>
    </message>
    <message>
        <source>令牌：%1</source>
        <translation>Токен: %1</translation>
    </message>
</context>
<context>
    <name>DialogRebootTip</name>
    <message>
        <source>取    消</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>确    认</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>温馨提示</source>
        <translation>Напоминание</translation>
    </message>
    <message>
        <source>您已开机超过24小时,设备将在倒计时结束后自动重启。如不想重启，请及时点击取消</source>
        <translation>Прибор включён более 24 часов и перезапустится по окончании отсчёта. Нажмите «Отмена», чтобы не перезапускать</translation>
    </message>
    <message>
        <source>倒计时:%1</source>
        <translation>Отсчёт:%1</translation>
    </message>
</context>
<context>
    <name>EnginecodeDialog</name>
    <message>
        <source>请使用：%1</source>
        <translation>Используйте: %1</translation>
    </message>
    <message>
        <source>盘片已过期,请更换盘片</source>
        <translation>Диск просрочен, замените диск</translation>
    </message>
    <message>
        <source>故障码：0212</source>
        <translation>Код ошибки: 0212</translation>
    </message>
    <message>
        <source>当前软件版本不是最新版，为不影响使用，请前往“系统设置”→“设备信息”完成软件升级。</source>
        <translation>Доступна новая версия ПО. Обновите её в разделе Настройки - Анализатор - Обновление.</translation>
    </message>
    <message>
        <source>演示二维码无法使用，请重新扫描</source>
        <translation>Демо-код недоступен, сканируйте снова</translation>
    </message>
    <message>
        <source>请扫描铝箔袋上二维码</source>
        <translation>Сканируйте QR-код на пакете</translation>
    </message>
    <message>
        <source>数据库无法读取,无法确认盘片是否使用过</source>
        <translation>База данных не читается; не удаётся проверить, использован ли диск</translation>
    </message>
    <message>
        <source>盘片二维码已使用过,请勿重复扫描</source>
        <translation>QR-код уже использован</translation>
    </message>
    <message>
        <source>二维码信息有误,请重新扫描</source>
        <translation>Ошибка QR-кода, сканируйте снова</translation>
    </message>
    <message>
        <source>确认复测：</source>
        <translation>Повторный анализ: </translation>
    </message>
    <message>
        <source>确定检测：</source>
        <translation>Проверьте диск: </translation>
    </message>
    <message>
        <source>全血</source>
        <translation>Цельная кровь</translation>
    </message>
    <message>
        <source>建议使用抗凝血浆、血清
溶血样本可能导致异常结果</source>
        <translation>Рекомендуется сыворотка или плазма
Гемолиз может исказить результат</translation>
    </message>
    <message>
        <source>建议使用肝素锂抗凝管采血
采血后立即检测
无需添加稀释液
请勿使用溶血样本</source>
        <translation>Пробирки с гепарином лития
Анализ сразу после забора
Разбавитель не нужен
Без гемолиза</translation>
    </message>
    <message>
        <source>综合生化检测盘</source>
        <translation>Комплексный диск</translation>
    </message>
    <message>
        <source>肝功能检测盘</source>
        <translation>Печёночный диск</translation>
    </message>
    <message>
        <source>肾功能检测盘</source>
        <translation>Почечный диск</translation>
    </message>
    <message>
        <source>肝肾功能检测盘</source>
        <translation>Печёночно-почечный диск</translation>
    </message>
    <message>
        <source>演示套装</source>
        <translation>Демо-набор</translation>
    </message>
    <message>
        <source>电解质检测盘</source>
        <translation>Диск электролитов</translation>
    </message>
    <message>
        <source>心肌酶检测盘</source>
        <translation>Диск кардиоферментов</translation>
    </message>
    <message>
        <source>糖脂检测盘</source>
        <translation>Диск глюкозы и липидов</translation>
    </message>
    <message>
        <source>急诊检测盘</source>
        <translation>Экстренный диск</translation>
    </message>
    <message>
        <source>心肌酶糖脂检测盘</source>
        <translation>Диск кардиоферментов и липидов</translation>
    </message>
    <message>
        <source>冻干肝功能检测盘</source>
        <translation>Лиофил. печёночный диск</translation>
    </message>
    <message>
        <source>冻干肾功能检测盘</source>
        <translation>Лиофил. почечный диск</translation>
    </message>
    <message>
        <source>冻干电解质检测盘</source>
        <translation>Лиофил. диск электролитов</translation>
    </message>
    <message>
        <source>冻干急诊检测盘</source>
        <translation>Лиофил. экстренный диск</translation>
    </message>
    <message>
        <source>心血管风险检测盘</source>
        <translation>Диск сердечно-сосудистого риска</translation>
    </message>
    <message>
        <source>冻干心血管风险检测盘</source>
        <translation>Лиофил. диск сердечно-сосудистого риска</translation>
    </message>
    <message>
        <source>综合生化20项检测盘</source>
        <translation>Комплексный диск 20</translation>
    </message>
    <message>
        <source>冻干糖脂检测盘</source>
        <translation>Лиофил. диск глюкозы и липидов</translation>
    </message>
    <message>
        <source>冻干综合生化检测盘</source>
        <translation>Лиофил. комплексный диск</translation>
    </message>
    <message>
        <source>冻干肝肾功能检测盘</source>
        <translation>Лиофил. печёночно-почечный диск</translation>
    </message>
    <message>
        <source>痛风检测盘</source>
        <translation>Диск подагры</translation>
    </message>
    <message>
        <source>体检检测盘</source>
        <translation>Диск профосмотра</translation>
    </message>
    <message>
        <source>胰腺检测盘</source>
        <translation>Диск поджелудочной железы</translation>
    </message>
    <message>
        <source>血氨检测盘</source>
        <translation>Диск аммиака</translation>
    </message>
    <message>
        <source>术前检测盘</source>
        <translation>Предоперационный диск</translation>
    </message>
    <message>
        <source>肝胆检测盘</source>
        <translation>Гепатобилиарный диск</translation>
    </message>
    <message>
        <source>仪器日期有误，请先设置日期和时间</source>
        <translation>Дата прибора неверна. Сначала установите дату и время.</translation>
    </message>
</context>
<context>
    <name>EnglishTavrinPinyin</name>
    <message>
        <source>空格</source>
        <translation>Пробел</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Удал.</translation>
    </message>
    <message>
        <source>小写</source>
        <translation>Строч.</translation>
    </message>
    <message>
        <source>大写</source>
        <translation>Пропис.</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>符号</source>
        <translation>Симв.</translation>
    </message>
</context>
<context>
    <name>HL7CheckDialog</name>
    <message>
        <source>男性</source>
        <translation>Муж</translation>
    </message>
    <message>
        <source>女性</source>
        <translation>Жен</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>Другой</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>删    除</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>病历号</source>
        <translation>ID пациента</translation>
    </message>
    <message>
        <source>姓名</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>性别</source>
        <translation>Пол</translation>
    </message>
    <message>
        <source>出生日期</source>
        <translation>Дата рожд.</translation>
    </message>
    <message>
        <source>科室</source>
        <translation>Отделение</translation>
    </message>
    <message>
        <source>病区</source>
        <translation>Тип пациента</translation>
    </message>
    <message>
        <source>全血</source>
        <translation>Цельная кровь</translation>
    </message>
</context>
<context>
    <name>HelpDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>上一页</source>
        <translation>Пред. стр.</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>След. стр.</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
</context>
<context>
    <name>InputLOTNODialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>取    消</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Далее</translation>
    </message>
    <message>
        <source>确定取消检测?确定后盘片将作废!</source>
        <translation>Отменить анализ? Диск станет непригодным!</translation>
    </message>
    <message>
        <source>请输入批号:</source>
        <translation>Введите номер партии:</translation>
    </message>
</context>
<context>
    <name>InputPasswordDialog</name>
    <message>
        <source>确    定</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>修改密码</source>
        <translation>Сменить
пароль</translation>
    </message>
    <message>
        <source>请输入密码:</source>
        <translation>Введите пароль:</translation>
    </message>
    <message>
        <source>密码错误</source>
        <translation>Неверный пароль</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>MainWindow</source>
        <translation>MainWindow</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>生化检测</source>
        <translation>Анализ</translation>
    </message>
    <message>
        <source>质控检测</source>
        <translation>Контроль</translation>
    </message>
    <message>
        <source>结果查询</source>
        <translation>Результаты</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>账户</source>
        <translation>Учётная запись</translation>
    </message>
    <message>
        <source>：</source>
        <translation>:</translation>
    </message>
    <message>
        <source>是否退出程序并关机？</source>
        <translation>Выйти и завершить работу?</translation>
    </message>
    <message>
        <source>软件发现新版本,请更新</source>
        <translation>Найдена новая версия ПО, обновите</translation>
    </message>
    <message>
        <source>硬件1发现新版本,请更新</source>
        <translation>Найдена новая версия оборудования 1, обновите</translation>
    </message>
    <message>
        <source>硬件2发现新版本,请更新</source>
        <translation>Найдена новая версия оборудования 2, обновите</translation>
    </message>
    <message>
        <source>发现新版本,请更新</source>
        <translation>: найдена новая версия, обновите</translation>
    </message>
    <message>
        <source>软件</source>
        <translation>ПО</translation>
    </message>
    <message>
        <source>硬件1</source>
        <translation>Оборуд. 1</translation>
    </message>
    <message>
        <source>硬件2</source>
        <translation>Оборуд. 2</translation>
    </message>
    <message>
        <source>请等待</source>
        <translation>Подождите</translation>
    </message>
    <message>
        <source>更新成功!</source>
        <translation>Обновлено!</translation>
    </message>
    <message>
        <source>更新失败!</source>
        <translation>Ошибка обновления!</translation>
    </message>
    <message>
        <source>全血</source>
        <translation>Цельная кровь</translation>
    </message>
    <message>
        <source>确认进行质控检测？</source>
        <translation>Выполнить контроль качества?</translation>
    </message>
    <message>
        <source>如做生化检测请返回主界面</source>
        <translation>Для анализа вернитесь на главный экран.</translation>
    </message>
</context>
<context>
    <name>Net3GConfigureDialog</name>
    <message>
        <source>连    接</source>
        <translation>Подключить</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>没有连接网络</source>
        <translation>Нет подключения к сети</translation>
    </message>
    <message>
        <source>成功连接至服务器</source>
        <translation>Подключено к серверу</translation>
    </message>
    <message>
        <source>请等待</source>
        <translation>Подождите</translation>
    </message>
    <message>
        <source>网络连接失败</source>
        <translation>Ошибка подключения к сети</translation>
    </message>
    <message>
        <source>已断开网络连接</source>
        <translation>Сеть отключена</translation>
    </message>
</context>
<context>
    <name>NetworkSetDialog</name>
    <message>
        <source>无线局域网</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>蜂窝网络</source>
        <translation>Сотовая сеть</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
</context>
<context>
    <name>NumberInputPanel</name>
    <message>
        <source>删除</source>
        <translation>Удал.</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>NumberKeyBoardWidget</name>
    <message>
        <source>输入不能超出%1,请重新输入</source>
        <translation>Значение больше %1, введите снова</translation>
    </message>
</context>
<context>
    <name>OfficeInterface</name>
    <message>
        <source>科室文件已损坏，已恢复默认科室</source>
        <translation>Файл списка отделений повреждён: восстановлены отделения по умолчанию.</translation>
    </message>
    <message>
        <source>科室文件已损坏，已恢复默认科室；原文件保存为%1</source>
        <translation>Файл списка отделений повреждён: восстановлены отделения по умолчанию; повреждённый файл сохранён как %1.</translation>
    </message>
</context>
<context>
    <name>OfficesAddDialog</name>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>保    存</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>请输入新增科室名称</source>
        <translation>Введите название отделения</translation>
    </message>
    <message>
        <source>已有&apos;%1&apos;科室</source>
        <translation>«%1» уже есть!</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Не сохранено!</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>Сохранено</translation>
    </message>
    <message>
        <source>请输入新增科室:</source>
        <translation>Введите новое отделение</translation>
    </message>
</context>
<context>
    <name>OfficesDelDialog</name>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>只有一个科室，不能删除</source>
        <translation>Нельзя удалить последнее отделение!</translation>
    </message>
    <message>
        <source>确定删除&apos;%1&apos;科室</source>
        <translation>Удалить «%1»?</translation>
    </message>
    <message>
        <source>删除失败</source>
        <translation>Не удалено!</translation>
    </message>
</context>
<context>
    <name>OfficesSelectDialog</name>
    <message>
        <source>全部</source>
        <translation>Все</translation>
    </message>
</context>
<context>
    <name>OfficesSetDialog</name>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>增加科室</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>删除科室</source>
        <translation>Удалить</translation>
    </message>
</context>
<context>
    <name>OperateSetDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>撕蓝膜提示</source>
        <translation>Синяя плёнка</translation>
    </message>
    <message>
        <source>水盒盘提示</source>
        <translation>Водный диск</translation>
    </message>
</context>
<context>
    <name>OrganizationCustomDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>医院名称：</source>
        <translation>Больница:</translation>
    </message>
    <message>
        <source>手机号：</source>
        <translation>Телефон:</translation>
    </message>
    <message>
        <source>经销商公司名：</source>
        <translation>Дистрибьютор:</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
</context>
<context>
    <name>OutputChipDialog</name>
    <message>
        <source>下一步</source>
        <translation>Далее</translation>
    </message>
    <message>
        <source>出舱中...</source>
        <translation>Открытие лотка…</translation>
    </message>
    <message>
        <source>请将盘片放入机器</source>
        <translation>Поместите диск в лоток</translation>
    </message>
    <message>
        <source>进舱中...</source>
        <translation>Закрытие лотка…</translation>
    </message>
    <message>
        <source>关闭舱门</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Please contact your local distributor or the manufacturer&apos;s service.</source>
        <translation>Обратитесь к местному дистрибьютору или в сервис производителя.</translation>
    </message>
    <message>
        <source>故障码：%1</source>
        <translation>Код ошибки: %1</translation>
    </message>
</context>
<context>
    <name>PagedRowsDialog</name>
    <message>
        <source>保存中</source>
        <translation>Сохранение</translation>
    </message>
</context>
<context>
    <name>PanelScanDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>请扫描盘片信息</source>
        <translation>Сканируйте QR-код</translation>
    </message>
    <message>
        <source>复测：%1
请扫描盘片信息</source>
        <translation>Повтор: %1
Сканируйте QR-код</translation>
    </message>
    <message>
        <source>取消复测将无法校验上次检测结果。确认取消复测？</source>
        <translation>Без повторного анализа прошлый результат не проверить. Отменить повтор?</translation>
    </message>
</context>
<context>
    <name>PanelTypeHelpDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>不再提示</source>
        <translation>Больше не показывать</translation>
    </message>
    <message>
        <source>上一步</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Далее</translation>
    </message>
    <message>
        <source>跳    过</source>
        <translation>Пропустить</translation>
    </message>
    <message>
        <source>否</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>最新升级,无蓝膜版
请将样本加至三角孔,稀释液加至圆孔内即可上机检测</source>
        <translation>Новая версия без синей плёнки
Образец в треугольное отверстие, разбавитель в круглое</translation>
    </message>
    <message>
        <source>盘片是否已撕掉蓝色膜?</source>
        <translation>Снята ли синяя плёнка с диска?</translation>
    </message>
</context>
<context>
    <name>PassWordSettDialog</name>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>保    存</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>现用密码：</source>
        <translation>Текущий пароль:</translation>
    </message>
    <message>
        <source>新密码：</source>
        <translation>Новый пароль:</translation>
    </message>
    <message>
        <source>确认新密码：</source>
        <translation>Повторите пароль:</translation>
    </message>
    <message>
        <source>旧密码验证失败</source>
        <translation>Неверный текущий пароль</translation>
    </message>
    <message>
        <source>两次输入的新密码不一致，请确认</source>
        <translation>Новые пароли не совпадают</translation>
    </message>
    <message>
        <source>新旧密码不能相同</source>
        <translation>Новый пароль совпадает со старым</translation>
    </message>
    <message>
        <source>新密码不能为空</source>
        <translation>Новый пароль не может быть пустым</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Ошибка сохранения</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>Сохранено</translation>
    </message>
</context>
<context>
    <name>PatientInformationDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>姓    名：</source>
        <translation>Имя:</translation>
    </message>
    <message>
        <source>*年    龄：</source>
        <translation>*Возраст:</translation>
    </message>
    <message>
        <source>岁</source>
        <translation>лет</translation>
    </message>
    <message>
        <source>月</source>
        <translation>мес.</translation>
    </message>
    <message>
        <source>天</source>
        <translation>дн.</translation>
    </message>
    <message>
        <source>*性    别：</source>
        <translation>*Пол:</translation>
    </message>
    <message>
        <source>病 历 号：</source>
        <translation>ID пациента:</translation>
    </message>
    <message>
        <source>科    室：</source>
        <translation>Отделение:</translation>
    </message>
    <message>
        <source>病    区：</source>
        <translation>Тип пациента:</translation>
    </message>
    <message>
        <source>身份证号：</source>
        <translation>№ документа:</translation>
    </message>
    <message>
        <source>带 * 为必填选项</source>
        <translation>Поля со * обязательны</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Далее</translation>
    </message>
    <message>
        <source>取    消</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>男性</source>
        <translation>Муж</translation>
    </message>
    <message>
        <source>女性</source>
        <translation>Жен</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>Другой</translation>
    </message>
    <message>
        <source>请输入病人年龄</source>
        <translation>Введите возраст пациента</translation>
    </message>
    <message>
        <source>请输入正确的年龄</source>
        <translation>Введите правильный возраст</translation>
    </message>
    <message>
        <source>超过18位！</source>
        <translation>Больше 18 знаков!</translation>
    </message>
    <message>
        <source>未达到18位！</source>
        <translation>Меньше 18 знаков!</translation>
    </message>
    <message>
        <source>确定取消检测?确定后盘片将作废!</source>
        <translation>Отменить анализ? Диск станет непригодным!</translation>
    </message>
</context>
<context>
    <name>PatientTypeSelectDialog</name>
    <message>
        <source>全    部</source>
        <translation>Все</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>Все</translation>
    </message>
    <message>
        <source>门    诊</source>
        <translation>Амбулаторный пациент</translation>
    </message>
    <message>
        <source>门诊</source>
        <translation>Амбулаторный пациент</translation>
    </message>
    <message>
        <source>住    院</source>
        <translation>Стационарный пациент</translation>
    </message>
    <message>
        <source>住院</source>
        <translation>Стационарный пациент</translation>
    </message>
</context>
<context>
    <name>PleaseWaitWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>取    消</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>PrintCustomDialog</name>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>打印测试页</source>
        <translation>Тест печати</translation>
    </message>
    <message>
        <source>自动打印</source>
        <translation>Автопечать</translation>
    </message>
    <message>
        <source>提示打印</source>
        <translation>Спросить</translation>
    </message>
    <message>
        <source>不打印</source>
        <translation>Не печатать</translation>
    </message>
    <message>
        <source>热敏报告单</source>
        <translation>Термоотчёт</translation>
    </message>
    <message>
        <source>A4报告单</source>
        <translation>Отчёт A4</translation>
    </message>
    <message>
        <source>A5报告单</source>
        <translation>Отчёт A5</translation>
    </message>
    <message>
        <source>没有连接打印机!</source>
        <translation>Принтер не подключен!</translation>
    </message>
    <message>
        <source>打印失败，请检查打印机!</source>
        <translation>Ошибка печати, проверьте принтер!</translation>
    </message>
    <message>
        <source>纸已用完，请更换打印纸</source>
        <translation>Закончилась бумага, вставьте новый рулон</translation>
    </message>
    <message>
        <source>打印中</source>
        <translation>Печать</translation>
    </message>
</context>
<context>
    <name>PrivacyDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>我已阅读并同意《隐私政策》</source>
        <translation>Я прочитал(а) и принимаю Политику конфиденциальности</translation>
    </message>
</context>
<context>
    <name>ProgressBarSplashScreen</name>
    <message>
        <source>系统自检中...</source>
        <translation>Самопроверка...</translation>
    </message>
</context>
<context>
    <name>ProjectDialog</name>
    <message>
        <source>工程：</source>
        <translation>Проект:</translation>
    </message>
    <message>
        <source>工程名称</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>打开工程</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>保存工程</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>离心过程</source>
        <translation>Центрифуга</translation>
    </message>
    <message>
        <source>进舱</source>
        <translation>Лоток внутрь</translation>
    </message>
    <message>
        <source>出舱</source>
        <translation>Лоток наружу</translation>
    </message>
    <message>
        <source>执行</source>
        <translation>Запуск</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>任务：</source>
        <translation>Тест:</translation>
    </message>
    <message>
        <source>任务名称</source>
        <translation>Тест</translation>
    </message>
    <message>
        <source>检测类型</source>
        <translation>Метод</translation>
    </message>
    <message>
        <source>终点法</source>
        <translation>Конечная т.</translation>
    </message>
    <message>
        <source>速率法</source>
        <translation>Кинетика</translation>
    </message>
    <message>
        <source>检测孔位</source>
        <translation>Лунка</translation>
    </message>
    <message>
        <source>比对孔位</source>
        <translation>Лунка ср.</translation>
    </message>
    <message>
        <source>波长λ1</source>
        <translation>λ1</translation>
    </message>
    <message>
        <source>波长λ2</source>
        <translation>λ2</translation>
    </message>
    <message>
        <source>终点种类</source>
        <translation>Тип конца</translation>
    </message>
    <message>
        <source>定时</source>
        <translation>По времени</translation>
    </message>
    <message>
        <source>比较</source>
        <translation>Сравнение</translation>
    </message>
    <message>
        <source>出厂结果=</source>
        <translation>Завод =</translation>
    </message>
    <message>
        <source>出厂指数=</source>
        <translation>Степень =</translation>
    </message>
    <message>
        <source>下限</source>
        <translation>Мин.</translation>
    </message>
    <message>
        <source>上限</source>
        <translation>Макс.</translation>
    </message>
    <message>
        <source>终点阈值</source>
        <translation>Порог</translation>
    </message>
    <message>
        <source>弹性范围</source>
        <translation>Допуск</translation>
    </message>
    <message>
        <source>无效项目</source>
        <translation>Неверный тест</translation>
    </message>
    <message>
        <source>选中项目名称无效，请删除该项目！</source>
        <translation>Имя выбранного теста неверно, удалите его!</translation>
    </message>
    <message>
        <source>没有任务或未选中任务,请先添加并选中任务！</source>
        <translation>Тест не выбран: сначала добавьте и выберите тест!</translation>
    </message>
    <message>
        <source>无效名称</source>
        <translation>Неверное имя</translation>
    </message>
    <message>
        <source>工程名为空，请输入正确的工程名称！</source>
        <translation>Имя проекта пусто, введите имя!</translation>
    </message>
    <message>
        <source>工程名包含非法字符，请输入正确的工程名称！</source>
        <translation>Имя проекта содержит недопустимые символы!</translation>
    </message>
    <message>
        <source>工程名长度超过限制，请输入正确的工程名称！</source>
        <translation>Имя проекта слишком длинное!</translation>
    </message>
    <message>
        <source>无项目</source>
        <translation>Нет тестов</translation>
    </message>
    <message>
        <source>工程内无有效项目，请添加相应的项目！</source>
        <translation>В проекте нет тестов, добавьте тесты!</translation>
    </message>
    <message>
        <source>有一个或者多个同名项目！</source>
        <translation>Есть тесты с одинаковым именем!</translation>
    </message>
    <message>
        <source>加载工程失败：</source>
        <translation>Не удалось загрузить проект: </translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Ошибка записи</translation>
    </message>
    <message>
        <source>工程保存失败：</source>
        <translation>Проект не сохранён: </translation>
    </message>
    <message>
        <source>无效工程！</source>
        <translation>Неверный проект!</translation>
    </message>
    <message>
        <source>无有效工程，请载入或新建工程后再开始检测！</source>
        <translation>Нет проекта: откройте или создайте его перед анализом!</translation>
    </message>
    <message>
        <source>无项目！</source>
        <translation>Нет тестов!</translation>
    </message>
    <message>
        <source>无有效项目，请增加项目以进行检测！</source>
        <translation>Нет тестов: добавьте тесты перед анализом!</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Вверх</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Вниз</translation>
    </message>
    <message>
        <source>载入</source>
        <translation>Загрузить</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>正转</source>
        <translation>Вперёд</translation>
    </message>
    <message>
        <source>反转</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>电机转动</source>
        <translation>Мотор вкл.</translation>
    </message>
    <message>
        <source>电机停止</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>转动方向</source>
        <translation>Направл.</translation>
    </message>
    <message>
        <source>正反转</source>
        <translation>Качание</translation>
    </message>
    <message>
        <source>次</source>
        <translation>×</translation>
    </message>
    <message>
        <source>转</source>
        <translation>rpm</translation>
    </message>
    <message>
        <source>设定转速</source>
        <translation>Скорость</translation>
    </message>
    <message>
        <source>延时</source>
        <translation>Задержка</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>с</translation>
    </message>
    <message>
        <source>温度</source>
        <translation>Нагрев</translation>
    </message>
    <message>
        <source>加减速</source>
        <translation>Рампа</translation>
    </message>
    <message>
        <source>低速</source>
        <translation>Мин.</translation>
    </message>
    <message>
        <source>高速</source>
        <translation>Макс.</translation>
    </message>
    <message>
        <source>慢加速时间</source>
        <translation>Разгон</translation>
    </message>
    <message>
        <source>快减速时间</source>
        <translation>Тормоз</translation>
    </message>
    <message>
        <source>慢加速</source>
        <translation>Разгон</translation>
    </message>
    <message>
        <source>目标速度</source>
        <translation>Цель</translation>
    </message>
    <message>
        <source>慢减速</source>
        <translation>Тормоз</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <source>删除失败!</source>
        <translation>Ошибка удаления!</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Сообщение</translation>
    </message>
    <message>
        <source>删除成功!</source>
        <translation>Удалено!</translation>
    </message>
    <message>
        <source>切换失败!</source>
        <translation>Ошибка переключения!</translation>
    </message>
    <message>
        <source>切换成功!</source>
        <translation>Переключено!</translation>
    </message>
</context>
<context>
    <name>ProjectSelectDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>上一页</source>
        <translation>Пред. стр.</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>След. стр.</translation>
    </message>
    <message>
        <source>没有工程文件</source>
        <translation>Нет файлов проектов</translation>
    </message>
</context>
<context>
    <name>QCChkTypeSelectDialog</name>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>上    传</source>
        <translation>Отправить</translation>
    </message>
    <message>
        <source>请选择要查询的试剂盒类型:</source>
        <translation>Выберите тип набора:</translation>
    </message>
    <message>
        <source>没有质控项目！</source>
        <translation>Нет данных контроля!</translation>
    </message>
    <message>
        <source>上传中</source>
        <translation>Отправка</translation>
    </message>
    <message>
        <source>上传完成!</source>
        <translation>Отправлено!</translation>
    </message>
    <message>
        <source>综合生化检测盘</source>
        <translation>Комплексный диск</translation>
    </message>
    <message>
        <source>肝功能检测盘</source>
        <translation>Печёночный диск</translation>
    </message>
    <message>
        <source>肾功能检测盘</source>
        <translation>Почечный диск</translation>
    </message>
    <message>
        <source>肝肾功能检测盘</source>
        <translation>Печёночно-почечный диск</translation>
    </message>
    <message>
        <source>演示套装</source>
        <translation>Демо-набор</translation>
    </message>
    <message>
        <source>电解质检测盘</source>
        <translation>Диск электролитов</translation>
    </message>
    <message>
        <source>心肌酶检测盘</source>
        <translation>Диск кардиоферментов</translation>
    </message>
    <message>
        <source>糖脂检测盘</source>
        <translation>Диск глюкозы и липидов</translation>
    </message>
    <message>
        <source>急诊检测盘</source>
        <translation>Экстренный диск</translation>
    </message>
    <message>
        <source>心肌酶糖脂检测盘</source>
        <translation>Диск кардиоферментов и липидов</translation>
    </message>
    <message>
        <source>冻干肝功能检测盘</source>
        <translation>Лиофил. печёночный диск</translation>
    </message>
    <message>
        <source>冻干肾功能检测盘</source>
        <translation>Лиофил. почечный диск</translation>
    </message>
    <message>
        <source>冻干电解质检测盘</source>
        <translation>Лиофил. диск электролитов</translation>
    </message>
    <message>
        <source>冻干急诊检测盘</source>
        <translation>Лиофил. экстренный диск</translation>
    </message>
    <message>
        <source>心血管风险检测盘</source>
        <translation>Диск сердечно-сосудистого риска</translation>
    </message>
    <message>
        <source>冻干心血管风险检测盘</source>
        <translation>Лиофил. диск сердечно-сосудистого риска</translation>
    </message>
    <message>
        <source>综合生化20项检测盘</source>
        <translation>Комплексный диск 20</translation>
    </message>
    <message>
        <source>冻干糖脂检测盘</source>
        <translation>Лиофил. диск глюкозы и липидов</translation>
    </message>
    <message>
        <source>冻干综合生化检测盘</source>
        <translation>Лиофил. комплексный диск</translation>
    </message>
    <message>
        <source>冻干肝肾功能检测盘</source>
        <translation>Лиофил. печёночно-почечный диск</translation>
    </message>
    <message>
        <source>痛风检测盘</source>
        <translation>Диск подагры</translation>
    </message>
    <message>
        <source>体检检测盘</source>
        <translation>Диск профосмотра</translation>
    </message>
    <message>
        <source>胰腺检测盘</source>
        <translation>Диск поджелудочной железы</translation>
    </message>
    <message>
        <source>血氨检测盘</source>
        <translation>Диск аммиака</translation>
    </message>
    <message>
        <source>术前检测盘</source>
        <translation>Предоперационный диск</translation>
    </message>
    <message>
        <source>肝胆检测盘</source>
        <translation>Гепатобилиарный диск</translation>
    </message>
</context>
<context>
    <name>QCDateTimeSelectDialog</name>
    <message>
        <source>开始时间:</source>
        <translation>Начало:</translation>
    </message>
    <message>
        <source>结束时间:</source>
        <translation>Конец:</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>查    询</source>
        <translation>Поиск</translation>
    </message>
</context>
<context>
    <name>QCResultDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>打    印</source>
        <translation>Печать</translation>
    </message>
    <message>
        <source>没有连接打印机!</source>
        <translation>Принтер не подключен!</translation>
    </message>
    <message>
        <source>是否打印结果报告？</source>
        <translation>Печатать отчёт?</translation>
    </message>
    <message>
        <source>打印中</source>
        <translation>Печать</translation>
    </message>
    <message>
        <source>试剂盒类型: %1</source>
        <translation>Тип набора: %1</translation>
    </message>
</context>
<context>
    <name>QCSelectLotDialog</name>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>请选择要查询的批号:</source>
        <translation>Выберите партию:</translation>
    </message>
    <message>
        <source>没有质控批号！</source>
        <translation>Нет партий контроля!</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>肛肠科</source>
        <translation>Проктология</translation>
    </message>
    <message>
        <source>心血管内科</source>
        <translation>Кардиология</translation>
    </message>
    <message>
        <source>急诊科</source>
        <translation>Неотложная помощь</translation>
    </message>
    <message>
        <source>ICU</source>
        <translation>ОРИТ</translation>
    </message>
    <message>
        <source>消化内科</source>
        <translation>Гастроэнтерология</translation>
    </message>
    <message>
        <source>肿瘤内科</source>
        <translation>Онкология</translation>
    </message>
    <message>
        <source>神经内科</source>
        <translation>Неврология</translation>
    </message>
    <message>
        <source>肿瘤外科</source>
        <translation>Онкохирургия</translation>
    </message>
    <message>
        <source>普外科</source>
        <translation>Общая хирургия</translation>
    </message>
    <message>
        <source>骨科</source>
        <translation>Ортопедия</translation>
    </message>
    <message>
        <source>神经外科</source>
        <translation>Нейрохирургия</translation>
    </message>
    <message>
        <source>产科</source>
        <translation>Акушерство</translation>
    </message>
    <message>
        <source>妇科</source>
        <translation>Гинекология</translation>
    </message>
    <message>
        <source>儿科</source>
        <translation>Педиатрия</translation>
    </message>
    <message>
        <source>外科</source>
        <translation>Хирургия</translation>
    </message>
    <message>
        <source>内科</source>
        <translation>Терапия</translation>
    </message>
</context>
<context>
    <name>QualityControlParametersDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>新增批号</source>
        <translation>Новая партия</translation>
    </message>
    <message>
        <source>查询已有批号</source>
        <translation>Найти партии</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
</context>
<context>
    <name>RRSelectAgeDialog</name>
    <message>
        <source>成    人</source>
        <translation>Взрослый</translation>
    </message>
    <message>
        <source>儿    童</source>
        <translation>Ребёнок</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
</context>
<context>
    <name>RRSelectSexDialog</name>
    <message>
        <source>男    性</source>
        <translation>Муж</translation>
    </message>
    <message>
        <source>女    性</source>
        <translation>Жен</translation>
    </message>
    <message>
        <source>其    他</source>
        <translation>Другой</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
</context>
<context>
    <name>RRSetDialog</name>
    <message>
        <source>保    存</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>K+(血清)</source>
        <translation>K+(сыв.)</translation>
    </message>
    <message>
        <source>K+(其他)</source>
        <translation>K+(проч.)</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>Сохранено</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Ошибка сохранения</translation>
    </message>
</context>
<context>
    <name>RangeSetDialog</name>
    <message>
        <source>保    存</source>
        <translation>Сохранить</translation>
    </message>
</context>
<context>
    <name>ReferenceRangeInterface</name>
    <message>
        <source>参考范围文件已损坏，暂用默认参考范围</source>
        <translation>Файл референсных интервалов повреждён: пока используются интервалы по умолчанию.</translation>
    </message>
    <message>
        <source>参考范围文件已损坏，已恢复默认参考范围；原文件保存为%1</source>
        <translation>Файл референсных интервалов повреждён: восстановлены интервалы по умолчанию; повреждённый файл сохранён как %1.</translation>
    </message>
</context>
<context>
    <name>RemarksSetDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>*该内容将显示在直连打印机A4/A5报告单右上角</source>
        <translation>*Этот текст печатается в правом верхнем углу отчётов A4/A5 на подключённом принтере</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
</context>
<context>
    <name>ReportCustomDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>医院名称</source>
        <translation>Больница</translation>
    </message>
    <message>
        <source>科    室</source>
        <translation>Отделение</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
</context>
<context>
    <name>ResultDialog</name>
    <message>
        <source>生化查询</source>
        <translation>Анализы</translation>
    </message>
    <message>
        <source>质控查询</source>
        <translation>Контроль</translation>
    </message>
    <message>
        <source>数据线上传</source>
        <translation>По кабелю</translation>
    </message>
    <message>
        <source>网络上传</source>
        <translation>По сети</translation>
    </message>
    <message>
        <source>TCP上传</source>
        <translation>По TCP</translation>
    </message>
    <message>
        <source>报错查询</source>
        <translation>Ошибки</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>上传中</source>
        <translation>Отправка</translation>
    </message>
    <message>
        <source>上传完成!</source>
        <translation>Отправлено!</translation>
    </message>
    <message>
        <source>数据线端口写入失败!</source>
        <translation>Ошибка записи в порт кабеля!</translation>
    </message>
    <message>
        <source>未连接至目标网络!</source>
        <translation>Нет подключения к сети назначения!</translation>
    </message>
    <message>
        <source>上传超时!</source>
        <translation>Время отправки истекло!</translation>
    </message>
    <message>
        <source>请到通信界面配置网络连接</source>
        <translation>Настройте сеть в разделе Связь</translation>
    </message>
</context>
<context>
    <name>ResultOutputDialog</name>
    <message>
        <source>打    印</source>
        <translation>Печать</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>上    传</source>
        <translation>Отправить</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>演示用检测结果</source>
        <translation>Демонстрационный результат</translation>
    </message>
    <message>
        <source>生化检验报告单</source>
        <translation>Биохимический отчёт</translation>
    </message>
    <message>
        <source>姓名: %1</source>
        <translation>Имя: %1</translation>
    </message>
    <message>
        <source>病历号: %1</source>
        <translation>ID пациента: %1</translation>
    </message>
    <message>
        <source>性别: %1</source>
        <translation>Пол: %1</translation>
    </message>
    <message>
        <source>年龄: %1</source>
        <translation>Возраст: %1</translation>
    </message>
    <message>
        <source>科室:   %1</source>
        <translation>Отделение:   %1</translation>
    </message>
    <message>
        <source>病区: %1</source>
        <translation>Тип пациента: %1</translation>
    </message>
    <message>
        <source>样本类型: %1</source>
        <translation>Тип образца: %1</translation>
    </message>
    <message>
        <source>身份证号: %1</source>
        <translation>Документ: %1</translation>
    </message>
    <message>
        <source>盘片批号: %1</source>
        <translation>Партия: %1</translation>
    </message>
    <message>
        <source>报告时间: %1</source>
        <translation>Время отчёта: %1</translation>
    </message>
    <message>
        <source>检验医师: </source>
        <translation>Исполнитель: </translation>
    </message>
    <message>
        <source>审核医师: </source>
        <translation>Проверил: </translation>
    </message>
    <message>
        <source>本次检验结果仅对该样本负责</source>
        <translation>Результаты относятся только к этому образцу</translation>
    </message>
    <message>
        <source>故障码: %1</source>
        <translation>Код ошибки: %1</translation>
    </message>
    <message>
        <source>报告时间：%1</source>
        <translation>Время отчёта: %1</translation>
    </message>
    <message>
        <source>没有连接打印机!</source>
        <translation>Принтер не подключен!</translation>
    </message>
    <message>
        <source>是否打印结果报告？</source>
        <translation>Печатать отчёт?</translation>
    </message>
    <message>
        <source>打印失败，请检查打印机!</source>
        <translation>Ошибка печати, проверьте принтер!</translation>
    </message>
    <message>
        <source>纸已用完，请更换打印纸</source>
        <translation>Закончилась бумага, вставьте новый рулон</translation>
    </message>
    <message>
        <source>打印中</source>
        <translation>Печать</translation>
    </message>
    <message>
        <source>项目名称</source>
        <translation>Тест</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Результат</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Флаг</translation>
    </message>
    <message>
        <source>参考范围</source>
        <translation>Норма</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Ед.</translation>
    </message>
</context>
<context>
    <name>ResultTableDialog</name>
    <message>
        <source>姓名</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>性别</source>
        <translation>Пол</translation>
    </message>
    <message>
        <source>年龄</source>
        <translation>Возраст</translation>
    </message>
    <message>
        <source>病历号</source>
        <translation>ID пациента</translation>
    </message>
    <message>
        <source>科室</source>
        <translation>Отделение</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Анализы</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>Статус</translation>
    </message>
    <message>
        <source>上    传</source>
        <translation>Отправить</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>没有相关记录！</source>
        <translation>Записи не найдены!</translation>
    </message>
    <message>
        <source>综合生化检测盘</source>
        <translation>Комплексный диск</translation>
    </message>
    <message>
        <source>肝功能检测盘</source>
        <translation>Печёночный диск</translation>
    </message>
    <message>
        <source>肾功能检测盘</source>
        <translation>Почечный диск</translation>
    </message>
    <message>
        <source>肝肾功能检测盘</source>
        <translation>Печёночно-почечный диск</translation>
    </message>
    <message>
        <source>演示套装</source>
        <translation>Демо-набор</translation>
    </message>
    <message>
        <source>电解质检测盘</source>
        <translation>Диск электролитов</translation>
    </message>
    <message>
        <source>心肌酶检测盘</source>
        <translation>Диск кардиоферментов</translation>
    </message>
    <message>
        <source>糖脂检测盘</source>
        <translation>Диск глюкозы и липидов</translation>
    </message>
    <message>
        <source>急诊检测盘</source>
        <translation>Экстренный диск</translation>
    </message>
    <message>
        <source>心肌酶糖脂检测盘</source>
        <translation>Диск кардиоферментов и липидов</translation>
    </message>
    <message>
        <source>冻干肝功能检测盘</source>
        <translation>Лиофил. печёночный диск</translation>
    </message>
    <message>
        <source>冻干肾功能检测盘</source>
        <translation>Лиофил. почечный диск</translation>
    </message>
    <message>
        <source>冻干电解质检测盘</source>
        <translation>Лиофил. диск электролитов</translation>
    </message>
    <message>
        <source>冻干急诊检测盘</source>
        <translation>Лиофил. экстренный диск</translation>
    </message>
    <message>
        <source>心血管风险检测盘</source>
        <translation>Диск сердечно-сосудистого риска</translation>
    </message>
    <message>
        <source>冻干心血管风险检测盘</source>
        <translation>Лиофил. диск сердечно-сосудистого риска</translation>
    </message>
    <message>
        <source>综合生化20项检测盘</source>
        <translation>Комплексный диск 20</translation>
    </message>
    <message>
        <source>冻干糖脂检测盘</source>
        <translation>Лиофил. диск глюкозы и липидов</translation>
    </message>
    <message>
        <source>冻干综合生化检测盘</source>
        <translation>Лиофил. комплексный диск</translation>
    </message>
    <message>
        <source>冻干肝肾功能检测盘</source>
        <translation>Лиофил. печёночно-почечный диск</translation>
    </message>
    <message>
        <source>痛风检测盘</source>
        <translation>Диск подагры</translation>
    </message>
    <message>
        <source>体检检测盘</source>
        <translation>Диск профосмотра</translation>
    </message>
    <message>
        <source>胰腺检测盘</source>
        <translation>Диск поджелудочной железы</translation>
    </message>
    <message>
        <source>血氨检测盘</source>
        <translation>Диск аммиака</translation>
    </message>
    <message>
        <source>术前检测盘</source>
        <translation>Предоперационный диск</translation>
    </message>
    <message>
        <source>肝胆检测盘</source>
        <translation>Гепатобилиарный диск</translation>
    </message>
    <message>
        <source>岁</source>
        <translation>лет</translation>
    </message>
    <message>
        <source>月</source>
        <translation>мес.</translation>
    </message>
    <message>
        <source>天</source>
        <translation>дн.</translation>
    </message>
    <message>
        <source>男</source>
        <translation>Муж</translation>
    </message>
    <message>
        <source>女</source>
        <translation>Жен</translation>
    </message>
</context>
<context>
    <name>SampleTypeSelectDialog</name>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>全血</source>
        <translation>Цельная кровь</translation>
    </message>
    <message>
        <source>血清</source>
        <translation>Сыворотка</translation>
    </message>
    <message>
        <source>血浆</source>
        <translation>Плазма</translation>
    </message>
</context>
<context>
    <name>SelectControlTypeDialog</name>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>非血清基质质控</source>
        <translation>Контроль
не на сыворотке</translation>
    </message>
    <message>
        <source>血清基质质控</source>
        <translation>Контроль
на сыворотке</translation>
    </message>
</context>
<context>
    <name>SelectDialog</name>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
</context>
<context>
    <name>SelectLotDialog</name>
    <message>
        <source>请选择要修改的批号:</source>
        <translation>Выберите партию:</translation>
    </message>
</context>
<context>
    <name>SelectOfficeDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
</context>
<context>
    <name>SelectPatientTypeDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>门    诊</source>
        <translation>Амбулаторный пациент</translation>
    </message>
    <message>
        <source>住    院</source>
        <translation>Стационарный пациент</translation>
    </message>
    <message>
        <source>门诊</source>
        <translation>Амбулаторный пациент</translation>
    </message>
    <message>
        <source>住院</source>
        <translation>Стационарный пациент</translation>
    </message>
</context>
<context>
    <name>SelectProjectDialog</name>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
</context>
<context>
    <name>SelectSexDialog</name>
    <message>
        <source>取    消</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>女    性</source>
        <translation>Жен</translation>
    </message>
    <message>
        <source>男    性</source>
        <translation>Муж</translation>
    </message>
    <message>
        <source>其    他</source>
        <translation>Другой</translation>
    </message>
</context>
<context>
    <name>SelectSwatchTypeDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>全    血</source>
        <translation>Цельная кровь</translation>
    </message>
    <message>
        <source>血    清</source>
        <translation>Сыворотка</translation>
    </message>
    <message>
        <source>血    浆</source>
        <translation>Плазма</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>全血</source>
        <translation>Цельная кровь</translation>
    </message>
    <message>
        <source>血清</source>
        <translation>Сыворотка</translation>
    </message>
    <message>
        <source>血浆</source>
        <translation>Плазма</translation>
    </message>
</context>
<context>
    <name>SelfChk</name>
    <message>
        <source>温馨提示：</source>
        <translation>Внимание:</translation>
    </message>
    <message>
        <source>检测到当前环境温度低于15℃，建议在15℃以上使用仪器，以保证控制系统的正常工作。请点击是以继续操作。</source>
        <translation>Температура ниже 15 °C. Используйте анализатор при температуре выше 15 °C. Нажмите Да, чтобы продолжить.</translation>
    </message>
    <message>
        <source>请联系当地经销商或</source>
        <translation>Обратитесь к местному дистрибьютору или </translation>
    </message>
    <message>
        <source>故障码：%1</source>
        <translation>Код ошибки: %1</translation>
    </message>
    <message>
        <source>光学参数文件已损坏，请联系售后服务</source>
        <translation>Файл оптических параметров повреждён. Обратитесь в сервис.</translation>
    </message>
    <message>
        <source>光学参数无法读取，未进行光学自检</source>
        <translation>Оптические параметры не читаются: оптическая самопроверка не выполнена.</translation>
    </message>
    <message>
        <source>请在工程界面重新保存光学参数</source>
        <translation>Сохраните оптические параметры заново на инженерном экране.</translation>
    </message>
</context>
<context>
    <name>SetCompensateDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>*医院名称：</source>
        <translation>*Больница:</translation>
    </message>
    <message>
        <source>*手机号：</source>
        <translation>*Телефон:</translation>
    </message>
    <message>
        <source>*经销商公司名：</source>
        <translation>*Дистрибьютор:</translation>
    </message>
    <message>
        <source>请准确填写经销商公司名称，无经销商请填写“无”</source>
        <translation>Точно укажите название дистрибьютора; если его нет, введите «Нет»</translation>
    </message>
    <message>
        <source>请确认信息无误，以便货物正确送达</source>
        <translation>Проверьте данные, чтобы товар был доставлен правильно</translation>
    </message>
    <message>
        <source>提    交</source>
        <translation>Отправить</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>请输入信息！</source>
        <translation>Заполните все поля!</translation>
    </message>
</context>
<context>
    <name>SetDebugDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>电机启动</source>
        <translation>Пуск мотора</translation>
    </message>
    <message>
        <source>出  舱</source>
        <translation>Лоток наружу</translation>
    </message>
    <message>
        <source>温度校正</source>
        <translation>Корр. темп.</translation>
    </message>
    <message>
        <source>电机停止</source>
        <translation>Стоп мотора</translation>
    </message>
    <message>
        <source>进  舱</source>
        <translation>Лоток внутрь</translation>
    </message>
    <message>
        <source>读取定位</source>
        <translation>Позиция</translation>
    </message>
    <message>
        <source>IR设置</source>
        <translation>Уст. IR</translation>
    </message>
    <message>
        <source>保存配置</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>正向启动</source>
        <translation>Вперёд</translation>
    </message>
    <message>
        <source>LED测试</source>
        <translation>Тест LED</translation>
    </message>
    <message>
        <source>反向启动</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>强制曝光</source>
        <translation>Вспышка</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>范围:-9.00至9.00</source>
        <translation>Диап.: -9.00..9.00</translation>
    </message>
    <message>
        <source>温度</source>
        <translation>Темп.</translation>
    </message>
    <message>
        <source>电机速度</source>
        <translation>Скорость</translation>
    </message>
    <message>
        <source>检测值</source>
        <translation>Измерено</translation>
    </message>
    <message>
        <source>出厂值</source>
        <translation>Заводское</translation>
    </message>
    <message>
        <source>氙灯测试</source>
        <translation>Тест ксеноновой лампы</translation>
    </message>
    <message>
        <source>请关闭舱门!</source>
        <translation>Закройте лоток!</translation>
    </message>
    <message>
        <source>请放入盘片!</source>
        <translation>Вставьте диск!</translation>
    </message>
    <message>
        <source>请停止电机转动!</source>
        <translation>Остановите мотор!</translation>
    </message>
    <message>
        <source>设置成功!</source>
        <translation>Установлено!</translation>
    </message>
    <message>
        <source>是否进行温度校正?</source>
        <translation>Выполнить коррекцию температуры?</translation>
    </message>
    <message>
        <source>校正成功</source>
        <translation>Скорректировано</translation>
    </message>
    <message>
        <source>校正失败</source>
        <translation>Ошибка коррекции</translation>
    </message>
    <message>
        <source>故障码：0214!</source>
        <translation>Код ошибки: 0214!</translation>
    </message>
    <message>
        <source>保存失败!</source>
        <translation>Ошибка сохранения!</translation>
    </message>
    <message>
        <source>保存成功!</source>
        <translation>Сохранено!</translation>
    </message>
    <message>
        <source>请启动电机!</source>
        <translation>Запустите мотор!</translation>
    </message>
    <message>
        <source>电机异常!</source>
        <translation>Неисправность мотора!</translation>
    </message>
    <message>
        <source>故障码：%1!</source>
        <translation>Код ошибки: %1!</translation>
    </message>
</context>
<context>
    <name>SetLanguageDialog</name>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
</context>
<context>
    <name>SettingUserInfoDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>开启权限管理</source>
        <translation>Включить учётные записи</translation>
    </message>
    <message>
        <source>编辑账户</source>
        <translation>Учётные записи</translation>
    </message>
    <message>
        <source>请输入管理员密码</source>
        <translation>Введите пароль администратора</translation>
    </message>
    <message>
        <source>密码输入错误</source>
        <translation>Неверный пароль</translation>
    </message>
    <message>
        <source>开启“账户管理”将开启设备登录权限功能，确认开启？</source>
        <translation>Управление учётными записями включит вход в систему. Включить?</translation>
    </message>
    <message>
        <source>保存失败，请确认后重试！</source>
        <translation>Не сохранено, проверьте и повторите!</translation>
    </message>
    <message>
        <source>开启成功，重启后生效</source>
        <translation>Включено; действует после перезапуска</translation>
    </message>
    <message>
        <source>关闭成功，重启后生效</source>
        <translation>Выключено; действует после перезапуска</translation>
    </message>
</context>
<context>
    <name>SettingsPages</name>
    <message>
        <source>%1：请输入正确的数值</source>
        <translation>%1: введите правильное число</translation>
    </message>
    <message>
        <source>%1：低值不能高于高值</source>
        <translation>%1: мин. не может быть больше макс.</translation>
    </message>
</context>
<context>
    <name>SettingsStyle</name>
    <message>
        <source>保存失败</source>
        <translation>Ошибка сохранения</translation>
    </message>
</context>
<context>
    <name>SexSelectDialog</name>
    <message>
        <source>全    部</source>
        <translation>Все</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>Все</translation>
    </message>
    <message>
        <source>男</source>
        <translation>Муж</translation>
    </message>
    <message>
        <source>女</source>
        <translation>Жен</translation>
    </message>
    <message>
        <source>其    他</source>
        <translation>Другой</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>Другой</translation>
    </message>
</context>
<context>
    <name>ShowUserInfoDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>账户</source>
        <translation>Учётная запись</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>权限</source>
        <translation>Права</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>新    增</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>删    除</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>编    辑</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>管理员</source>
        <translation>Администратор</translation>
    </message>
    <message>
        <source>普通用户</source>
        <translation>Пользователь</translation>
    </message>
    <message>
        <source>请选择有效数据后重试！</source>
        <translation>Выберите строку и повторите!</translation>
    </message>
    <message>
        <source>确认删除当前行</source>
        <translation>Удалить эту строку?</translation>
    </message>
</context>
<context>
    <name>ShutDownDialog</name>
    <message>
        <source>请关闭电源</source>
        <translation>Выключите питание</translation>
    </message>
</context>
<context>
    <name>SoundSetDialog</name>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>Без звука</translation>
    </message>
    <message>
        <source>提示音</source>
        <translation>Сигналы</translation>
    </message>
    <message>
        <source>按键音</source>
        <translation>Клавиши</translation>
    </message>
</context>
<context>
    <name>SystemSettingDialog</name>
    <message>
        <source>设备信息</source>
        <translation>Об устройстве</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>Дата и время</translation>
    </message>
    <message>
        <source>通    讯</source>
        <translation>Связь</translation>
    </message>
    <message>
        <source>声音设置</source>
        <translation>Звук</translation>
    </message>
    <message>
        <source>语言设置</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>波特率设置</source>
        <translation>Скорость порта</translation>
    </message>
    <message>
        <source> 报告单 </source>
        <translation>Отчёт</translation>
    </message>
    <message>
        <source>样本类型</source>
        <translation>Тип образца</translation>
    </message>
    <message>
        <source>备份日志</source>
        <translation>Копия журнала</translation>
    </message>
    <message>
        <source>恢复参数</source>
        <translation>Сброс оптики</translation>
    </message>
    <message>
        <source> 数据库 </source>
        <translation>База данных</translation>
    </message>
    <message>
        <source>操作设置</source>
        <translation>Работа</translation>
    </message>
    <message>
        <source>调    试</source>
        <translation>Отладка</translation>
    </message>
    <message>
        <source>恢复出厂</source>
        <translation>Заводские</translation>
    </message>
    <message>
        <source>权限管理</source>
        <translation>Учётные записи</translation>
    </message>
    <message>
        <source>LIS设置</source>
        <translation>LIS</translation>
    </message>
    <message>
        <source>定标修改</source>
        <translation>Калибровка</translation>
    </message>
    <message>
        <source>更新定标</source>
        <translation>Импорт калибр.</translation>
    </message>
    <message>
        <source>触摸屏校准</source>
        <translation>Калибр. экрана</translation>
    </message>
    <message>
        <source>危急值</source>
        <translation>Крит. значения</translation>
    </message>
    <message>
        <source>质控参数</source>
        <translation>Параметры КК</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>请等待</source>
        <translation>Подождите</translation>
    </message>
    <message>
        <source>请插入U盘</source>
        <translation>Вставьте USB-диск</translation>
    </message>
    <message>
        <source>备份成功</source>
        <translation>Копия создана</translation>
    </message>
    <message>
        <source>备份失败</source>
        <translation>Копия не создана</translation>
    </message>
    <message>
        <source>参数将恢复至出厂，是否恢复</source>
        <translation>Параметры будут сброшены к заводским. Сбросить?</translation>
    </message>
    <message>
        <source>将恢复至出厂设置，是否恢复</source>
        <translation>Прибор вернётся к заводским настройкам. Восстановить?</translation>
    </message>
    <message>
        <source>未找到定标文件</source>
        <translation>Файл калибровки не найден</translation>
    </message>
    <message>
        <source>文件打开失败</source>
        <translation>Файл не открывается</translation>
    </message>
    <message>
        <source>文件解析失败</source>
        <translation>Файл не распознан</translation>
    </message>
    <message>
        <source>更新成功</source>
        <translation>Обновлено</translation>
    </message>
    <message>
        <source>更新失败</source>
        <translation>Ошибка обновления</translation>
    </message>
    <message>
        <source>开始进行屏幕校准？</source>
        <translation>Начать калибровку экрана?</translation>
    </message>
    <message>
        <source>参数恢复失败</source>
        <translation>Не удалось восстановить параметры</translation>
    </message>
</context>
<context>
    <name>TVXWiFiButton</name>
    <message>
        <source>已连接</source>
        <translation>Подключено</translation>
    </message>
    <message>
        <source>请等待</source>
        <translation>Подождите</translation>
    </message>
    <message>
        <source>安全</source>
        <translation>Защищённая</translation>
    </message>
    <message>
        <source>开放</source>
        <translation>Открытая</translation>
    </message>
</context>
<context>
    <name>TavrinPinyin</name>
    <message>
        <source>空格</source>
        <translation>Пробел</translation>
    </message>
    <message>
        <source>英文</source>
        <translation>Лат.</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>中文</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Удал.</translation>
    </message>
    <message>
        <source>小写</source>
        <translation>Строч.</translation>
    </message>
    <message>
        <source>大写</source>
        <translation>Пропис.</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TestModeSetDialog</name>
    <message>
        <source>体检</source>
        <translation>Медосмотр</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
</context>
<context>
    <name>TipDialog</name>
    <message>
        <source>全血</source>
        <translation>Цельная кровь</translation>
    </message>
    <message>
        <source>02081 样本加样量不足或样本中小凝块堵塞流道。请根据引导完成报错分析。</source>
        <translation>02081 Мало образца или сгусток в канале. Следуйте подсказкам для анализа ошибки.</translation>
    </message>
    <message>
        <source>血清/血浆</source>
        <translation>Сыворотка/Плазма</translation>
    </message>
    <message>
        <source>有残留</source>
        <translation>Остаток</translation>
    </message>
    <message>
        <source>请选择您使用的样本类型：</source>
        <translation>Выберите тип образца:</translation>
    </message>
    <message>
        <source>试剂盘异常，请更换试剂盘检测。如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>Ошибка диска, используйте новый диск. При повторе прекратите работу и обратитесь к дистрибьютору или %1.</translation>
    </message>
    <message>
        <source>软件运行异常，请重启仪器再用于样本检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>Ошибка ПО. Перезапустите анализатор перед анализом. При повторе прекратите работу и обратитесь к дистрибьютору или %1.</translation>
    </message>
    <message>
        <source>0206  电机转速异常，请重启仪器再用于样本检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>0206  Ошибка скорости мотора. Перезапустите анализатор. При повторе прекратите работу и обратитесь к дистрибьютору или %1.</translation>
    </message>
    <message>
        <source>0214  光学窗口脏污。</source>
        <translation>0214  Оптическое окно загрязнено.</translation>
    </message>
    <message>
        <source>0215  软件运行异常。</source>
        <translation>0215  Ошибка ПО.</translation>
    </message>
    <message>
        <source>0216  软件运行异常。</source>
        <translation>0216  Ошибка ПО.</translation>
    </message>
    <message>
        <source>软件运行异常</source>
        <translation>Ошибка ПО</translation>
    </message>
    <message>
        <source>02082  样本与稀释液加反。请更换试剂盘，正确加样后检测。</source>
        <translation>02082  Образец и разбавитель перепутаны. Используйте новый диск и загрузите его правильно.</translation>
    </message>
    <message>
        <source>02133  仪器控温异常，仪器正常使用环境温度范围为10-30℃，若环境温度正常,请中断检测并联系当地经销商或%1。</source>
        <translation>02133  Ошибка термоконтроля. Рабочая температура 10-30 °C; если она в норме, обратитесь к дистрибьютору или %1.</translation>
    </message>
    <message>
        <source>0214  光学窗口脏污，请重启仪器再用于样本检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>0214  Оптическое окно загрязнено. Перезапустите анализатор. При повторе прекратите работу и обратитесь к дистрибьютору или %1.</translation>
    </message>
    <message>
        <source>0240  稀释液可能受污染，请更换稀释液进行检测。</source>
        <translation>0240  Разбавитель может быть загрязнён, используйте новый.</translation>
    </message>
    <message>
        <source>0250  试剂盘运输或储存期间温度失控导致试剂盘异常，如重复报错，请联系经销商。</source>
        <translation>0250  Диск перегрет при перевозке или хранении. При повторе обратитесь к дистрибьютору.</translation>
    </message>
    <message>
        <source>试剂盘异常，请更换试剂盘检测。请确认试剂盘是否存在超温运输或超温储存（超过2-8℃）的情况。如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>Ошибка диска, используйте новый диск. Проверьте, что диски хранились при 2-8 °C. При повторе обратитесь к дистрибьютору или %1.</translation>
    </message>
    <message>
        <source>0235  全血样本可能凝血或者血容积过高堵塞流道，建议离心成血清或者血浆进行检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>0235  Цельная кровь свернулась или гематокрит высок. Отцентрифугируйте до сыворотки или плазмы. При повторе обратитесь к дистрибьютору или %1.</translation>
    </message>
    <message>
        <source>02134  仪器内部超温，需清理或更换仪器后部风扇防尘海绵。为方便操作，仪器将会自动关机，防尘海绵更换步骤请参照说明书。</source>
        <translation>02134  Перегрев прибора. Очистите или замените губку вентилятора сзади. Прибор выключится; порядок см. в руководстве.</translation>
    </message>
    <message>
        <source>02081  血样加样量不足或样本中小凝块堵塞流道。请更换试剂盘并加入足量合格抗凝样本检测。</source>
        <translation>02081  Мало образца или сгусток перекрыл канал. Используйте новый диск и достаточно антикоагулированного образца.</translation>
    </message>
    <message>
        <source>0209  稀释液加样不足。请查看加样枪并确保吸头插紧，更换试剂盘并加入足量稀释液进行检测。</source>
        <translation>0209  Мало разбавителя. Проверьте пипетку и наконечник, используйте новый диск с достаточным разбавителем.</translation>
    </message>
    <message>
        <source>0231  样本严重溶血，请重新采血后检测。</source>
        <translation>0231  Сильный гемолиз, возьмите новую кровь и повторите.</translation>
    </message>
    <message>
        <source>0232  样本脂血程度较高，可以高速离心处理样本后吸取脂层以下合格的血浆复测，勿稀释样本。如重复报错，请选用其他方式检测。</source>
        <translation>0232  Сильная липемия. Отцентрифугируйте и повторите с плазмой под слоем липидов, не разбавляйте. При повторе используйте другой метод.</translation>
    </message>
    <message>
        <source>0236  光源故障，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>0236  Неисправность источника света. При повторе прекратите работу и обратитесь к дистрибьютору или %1.</translation>
    </message>
    <message>
        <source>请确认采血管抗凝剂是否错误。使用含EDTA成分采血管采血，会导致Ca、Mg、ALP项目出异常低值或不出值，K+异常高值。</source>
        <translation>Проверьте антикоагулянт пробирки. ЭДТА даёт низкие или пустые Ca, Mg, ALP и высокий K+.</translation>
    </message>
    <message>
        <source>稀释液使用错误。使用生理盐水做稀释液会导致K+、Na+、Cl-的检测结果出现异常高值，请更换合格的稀释液进行检测。</source>
        <translation>Неверный разбавитель. Физраствор завышает K+, Na+, Cl-; используйте правильный разбавитель.</translation>
    </message>
    <message>
        <source>稀释液使用错误。不合格的稀释液如：自来水、矿泉水等会导致离子项目的检测结果出现异常高值，请更换合格的稀释液进行检测。</source>
        <translation>Неверный разбавитель. Вода завышает ионы; используйте правильный разбавитель.</translation>
    </message>
    <message>
        <source>光学窗口脏污，请清洁后重启仪器再用于样本检测，若重复出现，请中断检测并联系当地经销商或%1。</source>
        <translation>Оптическое окно загрязнено. Очистите и перезапустите анализатор. При повторе обратитесь к дистрибьютору или %1.</translation>
    </message>
    <message>
        <source>稀释液加量过多，请注意稀释液加样量并重新检测，若重复出现，请中断检测并联系当地经销商或%1。</source>
        <translation>Слишком много разбавителя. Следите за объёмом и повторите. При повторе обратитесь к дистрибьютору или %1.</translation>
    </message>
    <message>
        <source>0304 硬件故障，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>0304 Неисправность оборудования. При повторе обратитесь к дистрибьютору или %1.</translation>
    </message>
    <message>
        <source>为保证分析仪的正常控温能力，请关闭仪器并按照说明书中的流程清理或更换仪器后部风扇上的防尘海绵。</source>
        <translation>Для нормального термоконтроля выключите прибор и очистите или замените губку заднего вентилятора по руководству.</translation>
    </message>
    <message>
        <source>0237  样本异常会影响血氨检测。如为严重黄疸样本，可将血浆样本稀释一倍后复测。（不可使用全血样本直接稀释）</source>
        <translation>0237  Образец искажает аммиак. Сильно желтушную плазму разбавьте 1:1 и повторите (цельную кровь не разбавлять).</translation>
    </message>
    <message>
        <source>02135  温度采集软件故障，请关闭电源后重新开机。</source>
        <translation>02135  Сбой ПО датчика температуры. Выключите и снова включите питание.</translation>
    </message>
    <message>
        <source>结果极度异常, 请尽快处理。</source>
        <translation>Результат крайне аномален, примите меры.</translation>
    </message>
    <message>
        <source>主动取消检测。</source>
        <translation>Анализ отменён оператором.</translation>
    </message>
    <message>
        <source>上一步</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>确  定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>未知的故障码：%1</source>
        <translation>Неизвестный код ошибки: %1</translation>
    </message>
</context>
<context>
    <name>TouchScreenTestDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>触摸屏校准</source>
        <translation>Калибровка</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>触摸存在偏移，请重新校准！</source>
        <translation>Касание смещено, откалибруйте заново!</translation>
    </message>
    <message>
        <source>开始进行屏幕校准？</source>
        <translation>Начать калибровку экрана?</translation>
    </message>
</context>
<context>
    <name>TsCalibrateDialog</name>
    <message>
        <source>未检测到触摸屏，无法校准</source>
        <translation>Сенсорный экран не найден: калибровка невозможна</translation>
    </message>
    <message>
        <source>屏幕校准失败，请重新校准</source>
        <translation>Калибровка не удалась, повторите</translation>
    </message>
    <message>
        <source>请等待......</source>
        <translation>Подождите......</translation>
    </message>
    <message>
        <source>放开后继续</source>
        <translation>Отпустите для продолжения</translation>
    </message>
    <message>
        <source>点取红色方块</source>
        <translation>Нажмите на красный квадрат</translation>
    </message>
</context>
<context>
    <name>UnitSetDialog</name>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>英式单位</source>
        <translation>Обычные</translation>
    </message>
    <message>
        <source>国际单位</source>
        <translation>СИ</translation>
    </message>
    <message>
        <source>单位转换失败，单位未更改</source>
        <translation>Ошибка пересчёта, единицы не изменены</translation>
    </message>
</context>
<context>
    <name>UpdateInfoDialog</name>
    <message>
        <source>上一页</source>
        <translation>Пред. стр.</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>След. стр.</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>否</source>
        <translation>Нет</translation>
    </message>
</context>
<context>
    <name>UploadSelectDialog</name>
    <message>
        <source>数据线</source>
        <translation>Кабель</translation>
    </message>
    <message>
        <source>网    络</source>
        <translation>Сеть</translation>
    </message>
    <message>
        <source>TCP</source>
        <translation>TCP</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>上传中</source>
        <translation>Отправка</translation>
    </message>
    <message>
        <source>上传完成!</source>
        <translation>Отправлено!</translation>
    </message>
    <message>
        <source>数据线端口写入失败!</source>
        <translation>Ошибка записи в порт кабеля!</translation>
    </message>
    <message>
        <source>未连接至目标网络！</source>
        <translation>Нет подключения к сети!</translation>
    </message>
    <message>
        <source>上传失败!</source>
        <translation>Ошибка отправки!</translation>
    </message>
    <message>
        <source>未同意《隐私政策》无法将检测结果上传至服务器，是否同意《隐私政策》？</source>
        <translation>Без согласия с Политикой конфиденциальности результаты не отправляются. Согласиться?</translation>
    </message>
    <message>
        <source>请到通信界面配置网络连接</source>
        <translation>Настройте сеть в разделе Связь</translation>
    </message>
    <message>
        <source>上传超时!</source>
        <translation>Время отправки истекло!</translation>
    </message>
</context>
<context>
    <name>UserRegistrationDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>管理员账户</source>
        <translation>Администратор</translation>
    </message>
    <message>
        <source>账户</source>
        <translation>Учётная запись</translation>
    </message>
    <message>
        <source>请输入1~10位字符</source>
        <translation>От 1 до 10 символов</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>确认密码</source>
        <translation>Повтор пароля</translation>
    </message>
    <message>
        <source>请输入1~10位数字</source>
        <translation>От 1 до 10 цифр</translation>
    </message>
    <message>
        <source>保    存</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>账户不能为空，请确认后重试！</source>
        <translation>Имя не может быть пустым, повторите!</translation>
    </message>
    <message>
        <source>密码不能为空，请确认后重试！</source>
        <translation>Пароль не может быть пустым, повторите!</translation>
    </message>
    <message>
        <source>两次输入的密码不一致，请确认后重试！</source>
        <translation>Пароли не совпадают, повторите!</translation>
    </message>
    <message>
        <source>该账户已存在，请确认后重试！</source>
        <translation>Такая учётная запись уже есть, повторите!</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>Сохранено</translation>
    </message>
    <message>
        <source>保存失败，请确认后重试！</source>
        <translation>Не сохранено, проверьте и повторите!</translation>
    </message>
</context>
<context>
    <name>UserVerificationDialog</name>
    <message>
        <source>账户</source>
        <translation>Учётная запись</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>请输入1~10位数字</source>
        <translation>От 1 до 10 цифр</translation>
    </message>
    <message>
        <source>登    录</source>
        <translation>Войти</translation>
    </message>
    <message>
        <source>修改密码</source>
        <translation>Сменить пароль</translation>
    </message>
    <message>
        <source>账户不能为空，请确认后重试！</source>
        <translation>Имя не может быть пустым, повторите!</translation>
    </message>
    <message>
        <source>密码不能为空，请确认后重试！</source>
        <translation>Пароль не может быть пустым, повторите!</translation>
    </message>
    <message>
        <source>账户和密码不匹配，请确认后重试！</source>
        <translation>Учётная запись и пароль не совпадают. Проверьте и повторите!</translation>
    </message>
    <message>
        <source>请输入管理员密码</source>
        <translation>Введите пароль администратора</translation>
    </message>
    <message>
        <source>密码输入错误</source>
        <translation>Неверный пароль</translation>
    </message>
</context>
<context>
    <name>WiFiConfigureDialog</name>
    <message>
        <source>扫    描</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>没有连接网络</source>
        <translation>Нет подключения к сети</translation>
    </message>
    <message>
        <source>成功连接至服务器</source>
        <translation>Подключено к серверу</translation>
    </message>
    <message>
        <source>请等待</source>
        <translation>Подождите</translation>
    </message>
    <message>
        <source>密码错误!请重新连接!</source>
        <translation>Неверный пароль! Подключитесь снова!</translation>
    </message>
    <message>
        <source>已断开网络连接</source>
        <translation>Сеть отключена</translation>
    </message>
</context>
<context>
    <name>WiFiPasswordDialog</name>
    <message>
        <source>取    消</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>连    接</source>
        <translation>Подключить</translation>
    </message>
    <message>
        <source>修    改</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>删除网络</source>
        <translation>Удалить сеть</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Введите пароль</translation>
    </message>
</context>
<context>
    <name>WrongEntryLimiter</name>
    <message>
        <source>错误次数过多，请%1秒后再试</source>
        <translation>Слишком много ошибок, повторите через %1 с</translation>
    </message>
</context>
<context>
    <name>myMessageBox</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>否</source>
        <translation>Нет</translation>
    </message>
</context>
<context>
    <name>myMessageBoxtwo</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>否</source>
        <translation>Нет</translation>
    </message>
</context>
<context>
    <name>netlisdialog</name>
    <message>
        <source>连   接</source>
        <translation>Подключить</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>自动获取IP</source>
        <translation>Авто IP</translation>
    </message>
    <message>
        <source>成功连接至目标地址！</source>
        <translation>Подключено к адресу!</translation>
    </message>
    <message>
        <source>断开</source>
        <translation>Отключить</translation>
    </message>
    <message>
        <source>未连接至目标地址！ </source>
        <translation>Нет подключения к адресу! </translation>
    </message>
    <message>
        <source>设备未检测到可用IP</source>
        <translation>Нет доступного IP</translation>
    </message>
    <message>
        <source>请输入端口号!</source>
        <translation>Введите порт!</translation>
    </message>
    <message>
        <source>请输入目标IP地址!</source>
        <translation>Введите IP назначения!</translation>
    </message>
    <message>
        <source>设备IP格式不正确!</source>
        <translation>Неверный IP прибора!</translation>
    </message>
    <message>
        <source>请稍候</source>
        <translation>Подождите</translation>
    </message>
    <message>
        <source>请等待</source>
        <translation>Подождите</translation>
    </message>
    <message>
        <source>设备IP:</source>
        <translation>IP прибора:</translation>
    </message>
    <message>
        <source>目标IP:</source>
        <translation>IP назначения:</translation>
    </message>
    <message>
        <source>目标端口号:</source>
        <translation>Порт:</translation>
    </message>
    <message>
        <source>目标地址或端口号不正确!</source>
        <translation>Неверный адрес или порт назначения!</translation>
    </message>
</context>
<context>
    <name>netsetDialog</name>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>连    接</source>
        <translation>Подключить</translation>
    </message>
    <message>
        <source>断开连接</source>
        <translation>Отключить</translation>
    </message>
    <message>
        <source>本地IP:</source>
        <translation>Локальный IP:</translation>
    </message>
    <message>
        <source>本地MAC:</source>
        <translation>Локальный MAC:</translation>
    </message>
    <message>
        <source>年:</source>
        <translation>Год:</translation>
    </message>
    <message>
        <source>月:</source>
        <translation>Месяц:</translation>
    </message>
    <message>
        <source>设置IP</source>
        <translation>Задать IP</translation>
    </message>
    <message>
        <source>删除数据</source>
        <translation>Удалить данные</translation>
    </message>
    <message>
        <source>切    换</source>
        <translation>Сменить</translation>
    </message>
    <message>
        <source>导出数据</source>
        <translation>Экспорт данных</translation>
    </message>
    <message>
        <source>服务器IP：</source>
        <translation>IP сервера:</translation>
    </message>
    <message>
        <source>设置成功</source>
        <translation>Настройка выполнена</translation>
    </message>
    <message>
        <source>设置失败</source>
        <translation>Ошибка настройки</translation>
    </message>
    <message>
        <source>请调试...</source>
        <translation>Выполните отладку...</translation>
    </message>
</context>
<context>
    <name>queryDialog</name>
    <message>
        <source>姓    名:</source>
        <translation>Имя:</translation>
    </message>
    <message>
        <source>病 历 号:</source>
        <translation>ID пациента:</translation>
    </message>
    <message>
        <source>年    龄:</source>
        <translation>Возраст:</translation>
    </message>
    <message>
        <source>性    别:</source>
        <translation>Пол:</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>Все</translation>
    </message>
    <message>
        <source>开始时间:</source>
        <translation>Начало:</translation>
    </message>
    <message>
        <source>结束时间:</source>
        <translation>Конец:</translation>
    </message>
    <message>
        <source>科    室:</source>
        <translation>Отделение:</translation>
    </message>
    <message>
        <source>病    区:</source>
        <translation>Тип пациента:</translation>
    </message>
    <message>
        <source>查    询</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
</context>
<context>
    <name>testLanguageCustomDialog</name>
    <message>
        <source>返    回</source>
        <translation>Назад</translation>
    </message>
</context>
<context>
    <name>updateInterface</name>
    <message>
        <source>更新说明</source>
        <translation>Описание обновления</translation>
    </message>
</context>
</TS>
