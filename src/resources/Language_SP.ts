<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="zh_CN">
<context>
    <name>AgingDialog</name>
    <message>
        <source>停止检测</source>
        <translation>Detener prueba</translation>
    </message>
    <message>
        <source>未找到agepanel.Pob文件,无法检测!</source>
        <translation>¡No se encontró agepanel.Pob, no se puede probar!</translation>
    </message>
</context>
<context>
    <name>AgingScreen</name>
    <message>
        <source>老化状态</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>错误信息</source>
        <translation>Errores</translation>
    </message>
    <message>
        <source>删除数据</source>
        <translation>Borrar datos</translation>
    </message>
    <message>
        <source>开始老化检测</source>
        <translation>Iniciar envejecimiento</translation>
    </message>
    <message>
        <source>&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;老化检测进行中，状态灯为&lt;span style=&quot;color:green&quot;&gt;绿色&lt;/span&gt;；未开始或正在停止时为&lt;span style=&quot;color:red&quot;&gt;红色&lt;/span&gt;。&lt;/p&gt;&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;按钮显示“开始老化检测”时，按下开始老化检测。&lt;/p&gt;&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;按钮显示“停止检测”时，按下开始停止，停止需要一段时间。&lt;/p&gt;&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;“退出老化”停止所有检测并退出。&lt;/p&gt;</source>
        <translation>&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;Durante la prueba la luz está &lt;span style=&quot;color:green&quot;&gt;verde&lt;/span&gt;; sin iniciar o al detenerse está &lt;span style=&quot;color:red&quot;&gt;roja&lt;/span&gt;.&lt;/p&gt;&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;&quot;Iniciar envejecimiento&quot; inicia la prueba.&lt;/p&gt;&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;&quot;Detener prueba&quot; inicia la detención, que tarda un poco.&lt;/p&gt;&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;&quot;Salir&quot; detiene todas las pruebas y sale.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;&lt;b&gt;tips:&lt;/b&gt;每次更换芯片时出仓停留&lt;b&gt;&lt;u&gt;10秒&lt;/u&gt;&lt;/b&gt;，请在此时间内取出或放入芯片，否则请等待下一次出仓。&lt;/p&gt;</source>
        <translation>&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;&lt;b&gt;tips:&lt;/b&gt;en cada cambio de panel el cajón queda abierto &lt;b&gt;&lt;u&gt;10 segundos&lt;/u&gt;&lt;/b&gt;: saque o coloque el panel en ese tiempo, si no espere a la próxima apertura.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>顶</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>尾</source>
        <translation>Final</translation>
    </message>
    <message>
        <source>退出老化</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>停止检测</source>
        <translation>Detener prueba</translation>
    </message>
    <message>
        <source>确定删除老化数据?</source>
        <translation>¿Borrar los datos de envejecimiento?</translation>
    </message>
    <message>
        <source>删除成功!</source>
        <translation>¡Borrado!</translation>
    </message>
</context>
<context>
    <name>AnaDialog</name>
    <message>
        <source>检测项目:</source>
        <translation>Pruebas:</translation>
    </message>
    <message>
        <source>畜别:</source>
        <translation>Especie:</translation>
    </message>
    <message>
        <source>检测中...</source>
        <translation>Analizando...</translation>
    </message>
    <message>
        <source>工程名称：</source>
        <translation>Proyecto:</translation>
    </message>
    <message>
        <source>当前阶段：</source>
        <translation>Etapa:</translation>
    </message>
    <message>
        <source>计时：</source>
        <translation>Tiempo:</translation>
    </message>
    <message>
        <source>取消检测</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>检测取消中</source>
        <translation>Cancelando</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>编号  :</source>
        <translation>ID    :</translation>
    </message>
    <message>
        <source>畜别  :</source>
        <translation>Especie:</translation>
    </message>
    <message>
        <source>您确定要取消检测!？取消将作废盘片！</source>
        <translation>¿Cancelar la prueba? ¡El disco quedará inutilizado!</translation>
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
        <translation>Volver</translation>
    </message>
    <message>
        <source>串口打开失败，请重试</source>
        <translation>No se pudo abrir el puerto, reintente</translation>
    </message>
</context>
<context>
    <name>CalibrateInfo</name>
    <message>
        <source>定标数据文件已损坏，其中的定标未被使用</source>
        <translation>El archivo de calibración estaba dañado: sus calibraciones no se usan.</translation>
    </message>
    <message>
        <source>定标数据文件已损坏，其中的定标未被使用；原文件保存为%1</source>
        <translation>El archivo de calibración estaba dañado: sus calibraciones no se usan; el archivo dañado se guardó como %1.</translation>
    </message>
</context>
<context>
    <name>CalibrationPagedDialog</name>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>没有相关记录！</source>
        <translation>¡No se encontraron registros!</translation>
    </message>
</context>
<context>
    <name>CalibriteChangeDialog</name>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>保    存</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>系数:</source>
        <translation>Factor:</translation>
    </message>
    <message>
        <source>如果修改定标系数，需要重新做质控检测!</source>
        <translation>Tras cambiar los factores de calibración, realice un nuevo control de calidad!</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>Guardado</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Error al guardar</translation>
    </message>
</context>
<context>
    <name>ChamberInOutAgingDialog</name>
    <message>
        <source>进出仓</source>
        <translation>Cajón</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>Iniciar prueba</translation>
    </message>
    <message>
        <source>进出仓状态</source>
        <translation>Estado del cajón</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;&lt;p&gt;绿色：检测进行中&lt;/p&gt;&lt;p&gt;红色：未开始或正在停止&lt;/p&gt;&lt;p&gt;黄色：错误&lt;/p&gt;&lt;p&gt;&lt;b&gt;0201&lt;/b&gt; 出仓时芯片无法释放&lt;/p&gt;&lt;p&gt;&lt;b&gt;0202&lt;/b&gt; 出仓时仓门状态错误&lt;/p&gt;&lt;p&gt;&lt;b&gt;0203&lt;/b&gt; 进仓时仓门状态错误&lt;/p&gt;&lt;p&gt;&lt;b&gt;0204&lt;/b&gt; 进仓时芯片无法锁定&lt;/p&gt;&lt;p&gt;&lt;b&gt;0205&lt;/b&gt; 进仓前升降电机在上方且无法降下&lt;/p&gt;&lt;/div&gt;</source>
        <translation>&lt;div style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;&lt;p&gt;Verde: prueba en curso&lt;/p&gt;&lt;p&gt;Rojo: sin iniciar o deteniéndose&lt;/p&gt;&lt;p&gt;Amarillo: error&lt;/p&gt;&lt;p&gt;&lt;b&gt;0201&lt;/b&gt; el panel no se libera al salir el cajón&lt;/p&gt;&lt;p&gt;&lt;b&gt;0202&lt;/b&gt; estado de la puerta incorrecto al salir&lt;/p&gt;&lt;p&gt;&lt;b&gt;0203&lt;/b&gt; estado de la puerta incorrecto al entrar&lt;/p&gt;&lt;p&gt;&lt;b&gt;0204&lt;/b&gt; el panel no se bloquea al entrar el cajón&lt;/p&gt;&lt;p&gt;&lt;b&gt;0205&lt;/b&gt; el motor de elevación está arriba antes de entrar y no baja&lt;/p&gt;&lt;/div&gt;</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>停止检测</source>
        <translation>Detener prueba</translation>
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
        <translation>Cancelando el análisis, espere</translation>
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
        <translation>Info básica</translation>
    </message>
    <message>
        <source>参考范围</source>
        <translation>Referencia</translation>
    </message>
    <message>
        <source>打    印</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>单    位</source>
        <translation>Unidad</translation>
    </message>
    <message>
        <source>项目语言</source>
        <translation>Idioma pruebas</translation>
    </message>
    <message>
        <source>备    注</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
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
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>检测中...</source>
        <translation>Analizando …</translation>
    </message>
    <message>
        <source>是否提交补盘申请？</source>
        <translation>¿Enviar la solicitud de sustitución del disco?</translation>
    </message>
    <message>
        <source>Please contact %1 or your local distributor to apply for a replacement panel.</source>
        <translation>Para solicitar un disco de sustitución contacte con %1 o su distribuidor local.</translation>
    </message>
    <message>
        <source>The instrument is not connected, so the request cannot be submitted. Please contact %1 to apply for a replacement panel, and set up the network under Settings - Communication to submit next time.</source>
        <translation>El equipo no está conectado, la solicitud no se puede enviar. Contacte con %1 para un disco de sustitución y configure la red en Ajustes - Comunicación.</translation>
    </message>
    <message>
        <source>提交中</source>
        <translation>Enviando</translation>
    </message>
    <message>
        <source>提交成功！</source>
        <translation>¡Envío completado!</translation>
    </message>
    <message>
        <source>The request was not submitted. Please contact %1 or your local distributor to apply for a replacement panel.</source>
        <translation>La solicitud no se envió. Para un disco de sustitución contacte con %1 o su distribuidor local.</translation>
    </message>
    <message>
        <source>确定取消检测?确定后盘片将作废!</source>
        <translation>¿Cancelar el análisis? ¡El disco quedará inutilizado!</translation>
    </message>
</context>
<context>
    <name>CheckResultDialog</name>
    <message>
        <source>打开舱门</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>关闭舱门</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>结果保存失败，请记录本次结果！</source>
        <translation>No se pudo guardar el resultado, ¡anótelo!</translation>
    </message>
    <message>
        <source>演示用检测结果</source>
        <translation>Resultado de demostración</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>生化检验报告单</source>
        <translation>Informe de bioquímica</translation>
    </message>
    <message>
        <source>姓名: %1</source>
        <translation>Nombre: %1</translation>
    </message>
    <message>
        <source>病历号: %1</source>
        <translation>ID paciente: %1</translation>
    </message>
    <message>
        <source>性别: %1</source>
        <translation>Sexo: %1</translation>
    </message>
    <message>
        <source>年龄: %1</source>
        <translation>Edad: %1</translation>
    </message>
    <message>
        <source>科室:   %1</source>
        <translation>Servicio:   %1</translation>
    </message>
    <message>
        <source>病区: %1</source>
        <translation>Tipo paciente: %1</translation>
    </message>
    <message>
        <source>样本类型: %1</source>
        <translation>Tipo de muestra: %1</translation>
    </message>
    <message>
        <source>身份证号: %1</source>
        <translation>Documento: %1</translation>
    </message>
    <message>
        <source>盘片批号: %1</source>
        <translation>Lote: %1</translation>
    </message>
    <message>
        <source>项目名称</source>
        <translation>Prueba</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Alerta</translation>
    </message>
    <message>
        <source>参考范围</source>
        <translation>Referencia</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unidad</translation>
    </message>
    <message>
        <source>请重新采集样本检测</source>
        <translation>Tome una nueva muestra y repita</translation>
    </message>
    <message>
        <source>请复测样本</source>
        <translation>Repita la prueba de la muestra</translation>
    </message>
    <message>
        <source>样本异常，检测结果仅供参考，建议重新采样检测</source>
        <translation>Muestra anormal, resultados solo orientativos, analice una nueva muestra</translation>
    </message>
    <message>
        <source>请重复检测该样本一次</source>
        <translation>Repita una vez la prueba de esta muestra</translation>
    </message>
    <message>
        <source>报告时间: %1</source>
        <translation>Hora del informe: %1</translation>
    </message>
    <message>
        <source>检验医师: </source>
        <translation>Analizado por: </translation>
    </message>
    <message>
        <source>审核医师: </source>
        <translation>Revisado por: </translation>
    </message>
    <message>
        <source>本次检验结果仅对该样本负责</source>
        <translation>Los resultados solo valen para esta muestra</translation>
    </message>
    <message>
        <source>出舱中...</source>
        <translation>Abriendo bandeja…</translation>
    </message>
    <message>
        <source>请取出盘片并关闭舱门</source>
        <translation>Retire el disco y cierre la bandeja</translation>
    </message>
    <message>
        <source>进舱中...</source>
        <translation>Cerrando bandeja…</translation>
    </message>
    <message>
        <source>请联系官微《拓维泽客户服务中心》</source>
        <translation>请联系官微《拓维泽客户服务中心》</translation>
    </message>
    <message>
        <source>请联系当地经销商或%1</source>
        <translation>Contacte con su distribuidor local o %1</translation>
    </message>
    <message>
        <source>故障码：%1</source>
        <translation>Código de error: %1</translation>
    </message>
    <message>
        <source>危急值无法读取，请人工核对：%1</source>
        <translation>Valores críticos ilegibles, verifique a mano: %1</translation>
    </message>
    <message>
        <source>软件运行异常，请重启仪器再用于样本检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>Error de software. Reinicie el analizador antes de analizar. Si se repite, detenga la prueba y contacte con su distribuidor o %1.</translation>
    </message>
    <message>
        <source>试剂盘异常，请更换试剂盘检测。如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>Error del disco, use un disco nuevo. Si se repite, detenga la prueba y contacte con su distribuidor o %1.</translation>
    </message>
    <message>
        <source>0206  电机转速异常，请重启仪器再用于样本检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>0206  Velocidad del motor anormal. Reinicie el analizador. Si se repite, detenga la prueba y contacte con su distribuidor o %1.</translation>
    </message>
    <message>
        <source>0214  光学窗口脏污，请重启仪器再用于样本检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>0214  Ventana óptica sucia. Reinicie el analizador. Si se repite, detenga la prueba y contacte con su distribuidor o %1.</translation>
    </message>
    <message>
        <source>02081  血样加样量不足或样本中小凝块堵塞流道。请更换试剂盘并加入足量合格抗凝样本检测。</source>
        <translation>02081  Muestra insuficiente o coágulo en el canal. Use un disco nuevo con suficiente muestra anticoagulada.</translation>
    </message>
    <message>
        <source>02082  样本与稀释液加反。请更换试剂盘，正确加样后检测。</source>
        <translation>02082  Muestra y diluyente invertidos. Use un disco nuevo y cárguelo correctamente.</translation>
    </message>
    <message>
        <source>0209  稀释液加样不足。请查看加样枪并确保吸头插紧，更换试剂盘并加入足量稀释液进行检测。</source>
        <translation>0209  Diluyente insuficiente. Revise la pipeta y la punta, use un disco nuevo con suficiente diluyente.</translation>
    </message>
    <message>
        <source>0236  光源故障，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>0236  Fallo de la fuente de luz. Si se repite, detenga la prueba y contacte con su distribuidor o %1.</translation>
    </message>
    <message>
        <source>0231  样本严重溶血，请重新采血后检测。</source>
        <translation>0231  Hemólisis grave, extraiga una nueva muestra.</translation>
    </message>
    <message>
        <source>0232  样本脂血程度较高，可以高速离心处理样本后吸取脂层以下合格的血浆复测，勿稀释样本。如重复报错，请选用其他方式检测。</source>
        <translation>0232  Lipemia alta. Centrifugue y repita con el plasma bajo la capa lipídica, no diluya. Si se repite, use otro método.</translation>
    </message>
    <message>
        <source>0235  全血样本可能凝血或者血容积过高堵塞流道，建议离心成血清或者血浆进行检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>0235  Sangre coagulada o hematocrito alto. Centrifugue a suero o plasma. Si se repite, contacte con su distribuidor o %1.</translation>
    </message>
    <message>
        <source>试剂盘异常，请更换试剂盘检测。请确认试剂盘是否存在超温运输或超温储存（超过2-8℃）的情况。如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>Error del disco, use uno nuevo. Compruebe la conservación a 2-8 °C. Si se repite, contacte con su distribuidor o %1.</translation>
    </message>
    <message>
        <source>稀释液加量过多，请注意稀释液加样量并重新检测，若重复出现，请中断检测并联系当地经销商或%1。</source>
        <translation>Exceso de diluyente. Revise el volumen y repita. Si se repite, contacte con su distribuidor o %1.</translation>
    </message>
    <message>
        <source>0237  样本异常会影响血氨检测。如为严重黄疸样本，可将血浆样本稀释一倍后复测。（不可使用全血样本直接稀释）</source>
        <translation>0237  La muestra afecta al amoníaco. Diluya 1:1 el plasma muy ictérico y repita (nunca diluir sangre total).</translation>
    </message>
    <message>
        <source>软件运行异常，设备进舱后会自动重启，请重启后再试。</source>
        <translation>软件运行异常，设备进舱后会自动重启，请重启后再试。</translation>
    </message>
    <message>
        <source>报告时间：%1</source>
        <translation>Hora del informe: %1</translation>
    </message>
    <message>
        <source>岁</source>
        <translation>años</translation>
    </message>
    <message>
        <source>天</source>
        <translation>días</translation>
    </message>
    <message>
        <source>月</source>
        <translation>meses</translation>
    </message>
    <message>
        <source>男</source>
        <translation>Macho</translation>
    </message>
    <message>
        <source>女</source>
        <translation>Hembra</translation>
    </message>
    <message>
        <source>黄疸</source>
        <translation>ictericia</translation>
    </message>
    <message>
        <source>溶血</source>
        <translation>hemólisis</translation>
    </message>
    <message>
        <source>脂血</source>
        <translation>lipemia</translation>
    </message>
    <message>
        <source>请清洁风扇过滤网</source>
        <translation>Limpie el filtro del ventilador</translation>
    </message>
    <message>
        <source>未输入年龄，默认成人参考范围。</source>
        <translation>Sin edad; rangos de adulto.</translation>
    </message>
    <message>
        <source>样本异常会影响血氨检测。如为严重黄疸样本，可将血浆样本稀释一倍后复测。（不可使用全血样本直接稀释）</source>
        <translation>La muestra afecta al amoníaco. Diluya 1:1 el plasma muy ictérico y repita (nunca diluir sangre total).</translation>
    </message>
    <message>
        <source>姓       名：%1</source>
        <translation>Nombre: %1</translation>
    </message>
    <message>
        <source>病  历  号：%1</source>
        <translation>ID paciente: %1</translation>
    </message>
    <message>
        <source>性       别：%1</source>
        <translation>Sexo: %1</translation>
    </message>
    <message>
        <source>年       龄：%1</source>
        <translation>Edad: %1</translation>
    </message>
    <message>
        <source>科       室：%1</source>
        <translation>Servicio: %1</translation>
    </message>
    <message>
        <source>病       区：%1</source>
        <translation>Tipo paciente: %1</translation>
    </message>
    <message>
        <source>样本类型：%1</source>
        <translation>Tipo de muestra: %1</translation>
    </message>
    <message>
        <source>盘片批号：%1</source>
        <translation>Lote: %1</translation>
    </message>
    <message>
        <source>检验结果</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>结果提示</source>
        <translation>Alerta</translation>
    </message>
    <message>
        <source>参考单位</source>
        <translation>Unidad</translation>
    </message>
    <message>
        <source>送检时间：</source>
        <translation>Enviado: </translation>
    </message>
    <message>
        <source>检验时间：%1</source>
        <translation>Análisis: %1</translation>
    </message>
    <message>
        <source>打印时间：%1</source>
        <translation>Impresión: %1</translation>
    </message>
    <message>
        <source>送 检 者：</source>
        <translation>Enviado por: </translation>
    </message>
    <message>
        <source>检 验 者：</source>
        <translation>Analizado por: </translation>
    </message>
    <message>
        <source>审 核 者：</source>
        <translation>Revisado por: </translation>
    </message>
    <message>
        <source>备    注：%1</source>
        <translation>Observación: %1</translation>
    </message>
    <message>
        <source>注：本次检验结果仅对该样本负责</source>
        <translation>Nota: los resultados solo valen para esta muestra</translation>
    </message>
    <message>
        <source>质控检验报告单</source>
        <translation>Informe de control</translation>
    </message>
    <message>
        <source>质控批号: %1</source>
        <translation>Lote de control: %1</translation>
    </message>
    <message>
        <source>备    注：</source>
        <translation>Observación: </translation>
    </message>
    <message>
        <source>是否打印结果报告？</source>
        <translation>¿Imprimir el informe?</translation>
    </message>
    <message>
        <source>没有连接打印机!</source>
        <translation>¡No hay impresora conectada!</translation>
    </message>
    <message>
        <source>打印失败，请检查打印机!</source>
        <translation>Error de impresión, ¡revise la impresora!</translation>
    </message>
    <message>
        <source>打印中</source>
        <translation>Imprimiendo</translation>
    </message>
    <message>
        <source>      &#x3000;        生化检验报告单</source>
        <translation>      Informe de bioquímica</translation>
    </message>
    <message>
        <source>科室: %1</source>
        <translation>Servicio: %1</translation>
    </message>
    <message>
        <source>盘片批号: %1-</source>
        <translation>Lote: %1-</translation>
    </message>
    <message>
        <source>检验项目       检验结果  提示  参考范围   单位</source>
        <translation>Prueba         Resultado Aviso Ref.       Unid.</translation>
    </message>
    <message>
        <source>样本异常,检测结果仅供参考,建议重新采样检测</source>
        <translation>Muestra anormal, resultados solo orientativos, analice una nueva muestra</translation>
    </message>
    <message>
        <source>检验项目           检验结果            单位</source>
        <translation>Prueba             Resultado           Unid.</translation>
    </message>
    <message>
        <source>请确认是否使用了EDTA采血管？</source>
        <translation>¿Se usaron tubos con EDTA?</translation>
    </message>
    <message>
        <source>请使用肝素锂采血管</source>
        <translation>Use tubos con heparina de litio</translation>
    </message>
    <message>
        <source>请确认是否使用了生理盐水？</source>
        <translation>¿Se usó suero salino?</translation>
    </message>
    <message>
        <source>请使用灭菌注射用水</source>
        <translation>Use agua estéril para inyección</translation>
    </message>
    <message>
        <source>稀释液可能存在问题</source>
        <translation>Posible problema del diluyente</translation>
    </message>
    <message>
        <source>请使用合格的灭菌注射用水</source>
        <translation>Use agua estéril adecuada para inyección</translation>
    </message>
</context>
<context>
    <name>CheckStart</name>
    <message>
        <source>当前硬件版本1不是最新版，为不影响使用，请前往“系统设置”→“设备信息”完成硬件1升级。</source>
        <translation>El hardware 1 no está actualizado. Actualícelo en «Ajustes» → «Info del equipo»</translation>
    </message>
    <message>
        <source>纸已用完，请更换打印纸</source>
        <translation>Sin papel, cambie el rollo</translation>
    </message>
    <message>
        <source>扫描器异常。外置扫描器请重新插拔扫描器，内置扫描器请重启设备；</source>
        <translation>Fallo del escáner. Vuelva a conectar el escáner externo; con el escáner integrado, reinicie el equipo</translation>
    </message>
    <message>
        <source>故障码：0302</source>
        <translation>Código de error: 0302</translation>
    </message>
    <message>
        <source>存储空间已满，检测结果无法保存，请联系售后服务</source>
        <translation>Sin espacio en el almacenamiento: no se pueden guardar resultados. Contacte con el servicio técnico.</translation>
    </message>
    <message>
        <source>安装目录无法写入，检测结果无法保存，请联系售后服务</source>
        <translation>No se puede escribir en la carpeta de instalación: no se pueden guardar resultados. Contacte con el servicio técnico.</translation>
    </message>
    <message>
        <source>数据库已损坏，检测结果无法保存，请联系售后服务</source>
        <translation>La base de datos está dañada: no se pueden guardar resultados. Contacte con el servicio técnico.</translation>
    </message>
    <message>
        <source>设置文件已损坏，已恢复上次保存的设置</source>
        <translation>El archivo de ajustes estaba dañado: se restauraron los últimos ajustes guardados.</translation>
    </message>
    <message>
        <source>设置文件已损坏，以下设置已恢复默认值：%1</source>
        <translation>El archivo de ajustes estaba dañado: estos ajustes volvieron a sus valores predeterminados: %1</translation>
    </message>
</context>
<context>
    <name>ChkTypeSelectDialog</name>
    <message>
        <source>请选择要修改的试剂盒类型:</source>
        <translation>Elija el tipo de disco:</translation>
    </message>
</context>
<context>
    <name>ConsoleMaintenance</name>
    <message>
        <source>请插入U盘</source>
        <translation>Inserte el disco USB</translation>
    </message>
    <message>
        <source>复制失败</source>
        <translation>Error al copiar</translation>
    </message>
    <message>
        <source>复制成功</source>
        <translation>Copiado correctamente</translation>
    </message>
    <message>
        <source>删除失败!</source>
        <translation>¡Error al borrar!</translation>
    </message>
    <message>
        <source>删除成功!</source>
        <translation>¡Borrado!</translation>
    </message>
    <message>
        <source>切换失败!</source>
        <translation>¡Error al cambiar!</translation>
    </message>
    <message>
        <source>切换成功!</source>
        <translation>¡Cambiado!</translation>
    </message>
</context>
<context>
    <name>CriticalValueDialog</name>
    <message>
        <source>项目名称</source>
        <translation>Prueba</translation>
    </message>
    <message>
        <source>低值</source>
        <translation>Mín.</translation>
    </message>
    <message>
        <source>高值</source>
        <translation>Máx.</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unidad</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>新    增</source>
        <translation>Nuevo</translation>
    </message>
    <message>
        <source>删    除</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>保    存</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>项目名称不能为空，请确认后重试！第%1行</source>
        <translation>Fila %1: elija la prueba!</translation>
    </message>
    <message>
        <source>项目重复：%1（第%2页第%3行，第%4页第%5行）</source>
        <translation>%1 dos veces: pág. %2 fila %3, pág. %4 fila %5</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Error al guardar</translation>
    </message>
    <message>
        <source>确认删除当前行</source>
        <translation>¿Eliminar la fila actual?</translation>
    </message>
</context>
<context>
    <name>DatabaseDialog</name>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>导    出</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>删    除</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>请插入U盘</source>
        <translation>Inserte el disco USB</translation>
    </message>
    <message>
        <source>文件已经存在，是否替换现有文件</source>
        <translation>El archivo existe. ¿Reemplazar?</translation>
    </message>
    <message>
        <source>保存中</source>
        <translation>Guardando</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>Guardado</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>¡Error al guardar!</translation>
    </message>
    <message>
        <source>确定删除?删除后无法恢复!</source>
        <translation>¿Eliminar? ¡No se podrá recuperar!</translation>
    </message>
    <message>
        <source>设备将会重启</source>
        <translation>El equipo se reiniciará</translation>
    </message>
    <message>
        <source>删除成功</source>
        <translation>Eliminado</translation>
    </message>
    <message>
        <source>删除失败</source>
        <translation>Error al eliminar</translation>
    </message>
</context>
<context>
    <name>DateTimeSelectDialog</name>
    <message>
        <source>开始时间:</source>
        <translation>Inicio:</translation>
    </message>
    <message>
        <source>结束时间:</source>
        <translation>Fin:</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>查    询</source>
        <translation>Buscar</translation>
    </message>
</context>
<context>
    <name>DateTimeSetDialog</name>
    <message>
        <source>日期:</source>
        <translation>Fecha:</translation>
    </message>
    <message>
        <source>时间:</source>
        <translation>Hora:</translation>
    </message>
    <message>
        <source>时</source>
        <translation>h</translation>
    </message>
    <message>
        <source>分</source>
        <translation>min</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>保    存</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>日期或时间设置失败，请检查后重试!</source>
        <translation>Fecha u hora no fijadas, revise e intente de nuevo.</translation>
    </message>
    <message>
        <source>保存成功!</source>
        <translation>¡Guardado!</translation>
    </message>
    <message>
        <source>系统日期及时间异常，请调整至当前日期、时间。</source>
        <translation>Fecha y hora del sistema erróneas, ajuste la fecha y hora actuales.</translation>
    </message>
    <message>
        <source>自动同步</source>
        <translation>Sincr. auto</translation>
    </message>
    <message>
        <source>时间已设置，但未能写入电池时钟，重启后可能需要重新设置!</source>
        <translation>Hora establecida, pero no se pudo escribir el reloj de la batería; puede ser necesario ajustarla de nuevo tras reiniciar!</translation>
    </message>
</context>
<context>
    <name>DebugAgingDialog</name>
    <message>
        <source>电机老化</source>
        <translation>Envejecimiento del motor</translation>
    </message>
    <message>
        <source>进出舱老化</source>
        <translation>Envejecimiento del cajón</translation>
    </message>
    <message>
        <source>曝光老化</source>
        <translation>Envejecimiento de exposición</translation>
    </message>
    <message>
        <source>下位机重启</source>
        <translation>Reinicio de la placa</translation>
    </message>
    <message>
        <source>SPI老化</source>
        <translation>Envejecimiento SPI</translation>
    </message>
    <message>
        <source>整体老化</source>
        <translation>Envejecimiento completo</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
</context>
<context>
    <name>DebugDialog</name>
    <message>
        <source>设置</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>DA设置</source>
        <translation>DA</translation>
    </message>
    <message>
        <source>图像显示</source>
        <translation>Imagen</translation>
    </message>
    <message>
        <source>性能检测</source>
        <translation>Pruebas</translation>
    </message>
    <message>
        <source>暗电流</source>
        <translation>Oscuro</translation>
    </message>
    <message>
        <source>出厂配置</source>
        <translation>Fábrica</translation>
    </message>
    <message>
        <source>硬件</source>
        <translation>Hardware</translation>
    </message>
    <message>
        <source>调试设置</source>
        <translation>Servicio</translation>
    </message>
    <message>
        <source>请输入“062”</source>
        <translation>Introduzca &quot;062&quot;</translation>
    </message>
    <message>
        <source>警告！该命令很危险</source>
        <translation>¡Atención! Comando peligroso</translation>
    </message>
    <message>
        <source>电机控制：</source>
        <translation>Motor:</translation>
    </message>
    <message>
        <source>调速</source>
        <translation>Veloc.</translation>
    </message>
    <message>
        <source>启动</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Parar</translation>
    </message>
    <message>
        <source>正转</source>
        <translation>Horario</translation>
    </message>
    <message>
        <source>反转</source>
        <translation>Antih.</translation>
    </message>
    <message>
        <source>力矩设置</source>
        <translation>Par</translation>
    </message>
    <message>
        <source>温度控制</source>
        <translation>Temperatura</translation>
    </message>
    <message>
        <source>调温</source>
        <translation>Fijar</translation>
    </message>
    <message>
        <source>停止加热</source>
        <translation>Calef. off</translation>
    </message>
    <message>
        <source>温度手动校正</source>
        <translation>Ajuste manual</translation>
    </message>
    <message>
        <source>温度自动校正</source>
        <translation>Ajuste auto</translation>
    </message>
    <message>
        <source>IR电流</source>
        <translation>Corriente IR</translation>
    </message>
    <message>
        <source>DA调试：</source>
        <translation>Niveles DA:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>定位数据</source>
        <translation>Posición</translation>
    </message>
    <message>
        <source>读取定位</source>
        <translation>Leer</translation>
    </message>
    <message>
        <source>零点</source>
        <translation>Cero</translation>
    </message>
    <message>
        <source>非零</source>
        <translation>No cero</translation>
    </message>
    <message>
        <source>通道1：</source>
        <translation>Can. 1:</translation>
    </message>
    <message>
        <source>通道2：</source>
        <translation>Can. 2:</translation>
    </message>
    <message>
        <source>强制采集</source>
        <translation>Capturar</translation>
    </message>
    <message>
        <source>获取数据</source>
        <translation>Datos</translation>
    </message>
    <message>
        <source>多路开关调试：</source>
        <translation>Multiplexor:</translation>
    </message>
    <message>
        <source>曝光控制</source>
        <translation>Exposición</translation>
    </message>
    <message>
        <source>定位曝光</source>
        <translation>Posicionada</translation>
    </message>
    <message>
        <source>强制曝光</source>
        <translation>Forzada</translation>
    </message>
    <message>
        <source>延时</source>
        <translation>Retardo</translation>
    </message>
    <message>
        <source>孔位</source>
        <translation>Pocillo</translation>
    </message>
    <message>
        <source>次数</source>
        <translation>Veces</translation>
    </message>
    <message>
        <source>杂散光</source>
        <translation>Luz difusa</translation>
    </message>
    <message>
        <source>线性范围</source>
        <translation>Linealidad</translation>
    </message>
    <message>
        <source>准确度</source>
        <translation>Exactitud</translation>
    </message>
    <message>
        <source>稳定性</source>
        <translation>Estabilidad</translation>
    </message>
    <message>
        <source>重复性</source>
        <translation>Repetibilidad</translation>
    </message>
    <message>
        <source>温度波动</source>
        <translation>Temperatura</translation>
    </message>
    <message>
        <source>串口测试</source>
        <translation>Prueba serie</translation>
    </message>
    <message>
        <source>网口测试</source>
        <translation>Prueba red</translation>
    </message>
    <message>
        <source>MAC设置</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>机器编号</source>
        <translation>ID equipo</translation>
    </message>
    <message>
        <source>自动调试</source>
        <translation>Autoajuste</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>比色皿</source>
        <translation>Cubeta</translation>
    </message>
    <message>
        <source>检测孔</source>
        <translation>Poc. prueba</translation>
    </message>
    <message>
        <source>对比孔</source>
        <translation>Poc. ref.</translation>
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
        <translation>Nitrito</translation>
    </message>
    <message>
        <source>纯化水</source>
        <translation>Agua pura</translation>
    </message>
    <message>
        <source>试剂</source>
        <translation>Reactivo</translation>
    </message>
    <message>
        <source>吸光度线性范围</source>
        <translation>Linealidad</translation>
    </message>
    <message>
        <source>间隔时间</source>
        <translation>Intervalo</translation>
    </message>
    <message>
        <source>测试次数</source>
        <translation>Pruebas</translation>
    </message>
    <message>
        <source>吸光度准确度</source>
        <translation>Exactitud</translation>
    </message>
    <message>
        <source>十次开始检测</source>
        <translation>Diez pruebas</translation>
    </message>
    <message>
        <source>单次开始检测</source>
        <translation>Una prueba</translation>
    </message>
    <message>
        <source>稳定性2</source>
        <translation>Estabilid. 2</translation>
    </message>
    <message>
        <source>吸光度重复性</source>
        <translation>Repetibilidad</translation>
    </message>
    <message>
        <source>温度测试</source>
        <translation>Prueba temp.</translation>
    </message>
    <message>
        <source>声音测试</source>
        <translation>Prueba sonido</translation>
    </message>
    <message>
        <source>数据发送</source>
        <translation>Enviados</translation>
    </message>
    <message>
        <source>数据接收</source>
        <translation>Recibidos</translation>
    </message>
    <message>
        <source>设置机器编号</source>
        <translation>ID del equipo</translation>
    </message>
    <message>
        <source>设置编号</source>
        <translation>Fijar ID</translation>
    </message>
    <message>
        <source>设置蓝牙名称</source>
        <translation>Nombre Bluetooth</translation>
    </message>
    <message>
        <source>测试</source>
        <translation>Probar</translation>
    </message>
    <message>
        <source>保存配置</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>通道1暗电流</source>
        <translation>Oscuro can. 1</translation>
    </message>
    <message>
        <source>通道2暗电流</source>
        <translation>Oscuro can. 2</translation>
    </message>
    <message>
        <source>采集值</source>
        <translation>Leído</translation>
    </message>
    <message>
        <source>默认值</source>
        <translation>Predet.</translation>
    </message>
    <message>
        <source>绝对差</source>
        <translation>Dif.</translation>
    </message>
    <message>
        <source>+12V电源阈值</source>
        <translation>Límite +12V</translation>
    </message>
    <message>
        <source>-12V电源阈值</source>
        <translation>Límite -12V</translation>
    </message>
    <message>
        <source>IR阈值</source>
        <translation>Límite IR</translation>
    </message>
    <message>
        <source>±12V和IR设置</source>
        <translation>±12V e IR</translation>
    </message>
    <message>
        <source>一键复制</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>更换进出舱架</source>
        <translation>Soporte</translation>
    </message>
    <message>
        <source>进舱</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>出舱</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>中止检测</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>设置失败</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>设置成功
编号为: %1</source>
        <translation>Hecho
ID: %1</translation>
    </message>
    <message>
        <source>设置成功</source>
        <translation>Hecho</translation>
    </message>
    <message>
        <source>MAC地址一致</source>
        <translation>MAC iguales</translation>
    </message>
    <message>
        <source>MAC地址不一致</source>
        <translation>MAC distintas</translation>
    </message>
    <message>
        <source>网口测试通过！</source>
        <translation>¡Red OK!</translation>
    </message>
    <message>
        <source>网口测试未通过！</source>
        <translation>¡Fallo de red!</translation>
    </message>
    <message>
        <source>串口测试未通过！</source>
        <translation>¡Fallo serie!</translation>
    </message>
    <message>
        <source>串口测试通过！</source>
        <translation>¡Serie OK!</translation>
    </message>
    <message>
        <source>无盘片!</source>
        <translation>¡Sin disco!</translation>
    </message>
    <message>
        <source>校正成功</source>
        <translation>Ajustado</translation>
    </message>
    <message>
        <source>校正失败</source>
        <translation>Ajuste fallido</translation>
    </message>
    <message>
        <source>定位曝光条件不满足</source>
        <translation>Condiciones de exposición posicionada no cumplidas</translation>
    </message>
    <message>
        <source>没有定位数据</source>
        <translation>Sin datos de posicionamiento</translation>
    </message>
    <message>
        <source>放入盘片，并关闭舱门</source>
        <translation>Inserte un disco y cierre la bandeja</translation>
    </message>
    <message>
        <source>无盘片</source>
        <translation>Sin disco</translation>
    </message>
    <message>
        <source>转速未稳定在1200</source>
        <translation>La velocidad no se estabilizó en 1200</translation>
    </message>
    <message>
        <source>IR电流调节超限</source>
        <translation>Nivel IR fuera del rango de ajuste</translation>
    </message>
    <message>
        <source>零点，非零点不能满足条件</source>
        <translation>Puntos cero y no cero no cumplen la condición</translation>
    </message>
    <message>
        <source>未采集到数据</source>
        <translation>No se recogieron datos</translation>
    </message>
    <message>
        <source>延时初始值加200后不满足条件</source>
        <translation>Condición no cumplida con retardo inicial + 200</translation>
    </message>
    <message>
        <source>延时超限</source>
        <translation>Retardo fuera de rango</translation>
    </message>
    <message>
        <source>延时起始值</source>
        <translation>Retardo inicial</translation>
    </message>
    <message>
        <source>延时终止值</source>
        <translation>Retardo final</translation>
    </message>
    <message>
        <source>延时值</source>
        <translation>Retardo</translation>
    </message>
    <message>
        <source>结果:</source>
        <translation>Resultado:</translation>
    </message>
    <message>
        <source>当前第</source>
        <translation>Punto</translation>
    </message>
    <message>
        <source>次</source>
        <translation>actual</translation>
    </message>
    <message>
        <source>吸光度结果</source>
        <translation>Absorbancia</translation>
    </message>
    <message>
        <source>相对偏差</source>
        <translation>Desviación rel.</translation>
    </message>
    <message>
        <source>已测试次数：</source>
        <translation>Pruebas:</translation>
    </message>
    <message>
        <source>十次曝光</source>
        <translation>Diez destellos</translation>
    </message>
    <message>
        <source>单次曝光</source>
        <translation>Destello único</translation>
    </message>
    <message>
        <source>确定仓门已进仓或者请选择比色皿</source>
        <translation>Cierre el cajón o elija la cubeta</translation>
    </message>
    <message>
        <source>请选择当前检测次数</source>
        <translation>Elija el punto actual</translation>
    </message>
    <message>
        <source>线性范围少于4个点</source>
        <translation>El rango lineal tiene menos de 4 puntos</translation>
    </message>
    <message>
        <source>十次</source>
        <translation>Diez </translation>
    </message>
    <message>
        <source>单次</source>
        <translation>Único </translation>
    </message>
    <message>
        <source>请更换比色皿</source>
        <translation>Cambie la cubeta</translation>
    </message>
    <message>
        <source>保存失败!</source>
        <translation>¡Error al guardar!</translation>
    </message>
</context>
<context>
    <name>DeviceInfoDialog</name>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>更新软件</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>更新硬件1</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>更新硬件2</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>上传</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>《隐私政策》</source>
        <translation>Privacidad</translation>
    </message>
    <message>
        <source>设备编号：</source>
        <translation>N.º de serie:</translation>
    </message>
    <message>
        <source>软件版本：</source>
        <translation>Versión de software:</translation>
    </message>
    <message>
        <source>硬件版本1：</source>
        <translation>Hardware 1:</translation>
    </message>
    <message>
        <source>硬件版本2：</source>
        <translation>Hardware 2:</translation>
    </message>
    <message>
        <source>日志：</source>
        <translation>Registro:</translation>
    </message>
    <message>
        <source>服务器上次同步时间:%1</source>
        <translation>Última sincronización: %1</translation>
    </message>
    <message>
        <source>请等待</source>
        <translation>Espere</translation>
    </message>
    <message>
        <source>请到通信界面配置网络连接</source>
        <translation>Configure la red en Comunicación</translation>
    </message>
    <message>
        <source>升级文件未下载完，请稍后升级</source>
        <translation>La actualización aún se descarga. Actualice más tarde</translation>
    </message>
    <message>
        <source>已经是最新程序!</source>
        <translation>¡Ya es la versión más reciente!</translation>
    </message>
    <message>
        <source>网络断开，请重新连接网络</source>
        <translation>Red desconectada. Vuelva a conectar</translation>
    </message>
    <message>
        <source>发现新版本,请更新</source>
        <translation>Nueva versión disponible, actualice</translation>
    </message>
    <message>
        <source>更新成功!</source>
        <translation>¡Actualizado!</translation>
    </message>
    <message>
        <source>更新失败!</source>
        <translation>¡Error de actualización!</translation>
    </message>
    <message>
        <source>正在压缩</source>
        <translation>Comprimiendo</translation>
    </message>
    <message>
        <source>正在上传</source>
        <translation>Enviando</translation>
    </message>
    <message>
        <source>上传失败!</source>
        <translation>¡Error de envío!</translation>
    </message>
    <message>
        <source>上传成功!</source>
        <translation>¡Envío completado!</translation>
    </message>
    <message>
        <source>上传超时!</source>
        <translation>¡Tiempo de envío agotado!</translation>
    </message>
    <message>
        <source>令牌：%1</source>
        <translation>Token: %1</translation>
    </message>
</context>
<context>
    <name>DialogRebootTip</name>
    <message>
        <source>取    消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>确    认</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>温馨提示</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>您已开机超过24小时,设备将在倒计时结束后自动重启。如不想重启，请及时点击取消</source>
        <translation>El equipo lleva más de 24 horas encendido y se reinicia al terminar la cuenta atrás. Pulse Cancelar para evitarlo</translation>
    </message>
    <message>
        <source>倒计时:%1</source>
        <translation>Cuenta atrás:%1</translation>
    </message>
</context>
<context>
    <name>EnginecodeDialog</name>
    <message>
        <source>请使用：%1</source>
        <translation>Use: %1</translation>
    </message>
    <message>
        <source>盘片已过期,请更换盘片</source>
        <translation>Disco caducado, sustitúyalo</translation>
    </message>
    <message>
        <source>故障码：0212</source>
        <translation>Código de error: 0212</translation>
    </message>
    <message>
        <source>当前软件版本不是最新版，为不影响使用，请前往“系统设置”→“设备信息”完成软件升级。</source>
        <translation>Hay software nuevo. Actualícelo en Ajustes - Analizador - Actualización.</translation>
    </message>
    <message>
        <source>演示二维码无法使用，请重新扫描</source>
        <translation>Código demo no disponible, escanee de nuevo</translation>
    </message>
    <message>
        <source>请扫描铝箔袋上二维码</source>
        <translation>Escanee el código QR de la bolsa</translation>
    </message>
    <message>
        <source>数据库无法读取,无法确认盘片是否使用过</source>
        <translation>Base de datos ilegible; no se puede confirmar si el disco se usó</translation>
    </message>
    <message>
        <source>盘片二维码已使用过,请勿重复扫描</source>
        <translation>Código QR ya utilizado</translation>
    </message>
    <message>
        <source>二维码信息有误,请重新扫描</source>
        <translation>Error en el código QR, escanee de nuevo</translation>
    </message>
    <message>
        <source>确认复测：</source>
        <translation>Confirmar repetición: </translation>
    </message>
    <message>
        <source>确定检测：</source>
        <translation>Disco de reactivo: </translation>
    </message>
    <message>
        <source>全血</source>
        <translation>Sangre total</translation>
    </message>
    <message>
        <source>建议使用抗凝血浆、血清
溶血样本可能导致异常结果</source>
        <translation>Se recomienda suero o plasma
La hemólisis puede alterar resultados</translation>
    </message>
    <message>
        <source>建议使用肝素锂抗凝管采血
采血后立即检测
无需添加稀释液
请勿使用溶血样本</source>
        <translation>Tubos con heparina de litio
Analizar tras la extracción
Sin diluyente
Sin muestras hemolizadas</translation>
    </message>
    <message>
        <source>综合生化检测盘</source>
        <translation>Disco completo</translation>
    </message>
    <message>
        <source>肝功能检测盘</source>
        <translation>Disco hepático</translation>
    </message>
    <message>
        <source>肾功能检测盘</source>
        <translation>Disco renal</translation>
    </message>
    <message>
        <source>肝肾功能检测盘</source>
        <translation>Disco hepatorrenal</translation>
    </message>
    <message>
        <source>演示套装</source>
        <translation>Kit de demostración</translation>
    </message>
    <message>
        <source>电解质检测盘</source>
        <translation>Disco de electrolitos</translation>
    </message>
    <message>
        <source>心肌酶检测盘</source>
        <translation>Disco de enzimas cardíacas</translation>
    </message>
    <message>
        <source>糖脂检测盘</source>
        <translation>Disco glucosa-lípidos</translation>
    </message>
    <message>
        <source>急诊检测盘</source>
        <translation>Disco de urgencias</translation>
    </message>
    <message>
        <source>心肌酶糖脂检测盘</source>
        <translation>Disco cardíaco glucosa-lípidos</translation>
    </message>
    <message>
        <source>冻干肝功能检测盘</source>
        <translation>Disco hepático liofilizado</translation>
    </message>
    <message>
        <source>冻干肾功能检测盘</source>
        <translation>Disco renal liofilizado</translation>
    </message>
    <message>
        <source>冻干电解质检测盘</source>
        <translation>Disco de electrolitos liofilizado</translation>
    </message>
    <message>
        <source>冻干急诊检测盘</source>
        <translation>Disco de urgencias liofilizado</translation>
    </message>
    <message>
        <source>心血管风险检测盘</source>
        <translation>Disco de riesgo cardiovascular</translation>
    </message>
    <message>
        <source>冻干心血管风险检测盘</source>
        <translation>Disco de riesgo cardiovascular liofilizado</translation>
    </message>
    <message>
        <source>综合生化20项检测盘</source>
        <translation>Disco completo 20</translation>
    </message>
    <message>
        <source>冻干糖脂检测盘</source>
        <translation>Disco glucosa-lípidos liofilizado</translation>
    </message>
    <message>
        <source>冻干综合生化检测盘</source>
        <translation>Disco completo liofilizado</translation>
    </message>
    <message>
        <source>冻干肝肾功能检测盘</source>
        <translation>Disco hepatorrenal liofilizado</translation>
    </message>
    <message>
        <source>痛风检测盘</source>
        <translation>Disco de gota</translation>
    </message>
    <message>
        <source>体检检测盘</source>
        <translation>Disco de chequeo</translation>
    </message>
    <message>
        <source>胰腺检测盘</source>
        <translation>Disco pancreático</translation>
    </message>
    <message>
        <source>血氨检测盘</source>
        <translation>Disco de amoníaco</translation>
    </message>
    <message>
        <source>术前检测盘</source>
        <translation>Disco preoperatorio</translation>
    </message>
    <message>
        <source>肝胆检测盘</source>
        <translation>Disco hepatobiliar</translation>
    </message>
    <message>
        <source>仪器日期有误，请先设置日期和时间</source>
        <translation>La fecha del instrumento es incorrecta. Ajuste primero la fecha y la hora.</translation>
    </message>
</context>
<context>
    <name>EnglishTavrinPinyin</name>
    <message>
        <source>空格</source>
        <translation>Espacio</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>小写</source>
        <translation>Minúsc.</translation>
    </message>
    <message>
        <source>大写</source>
        <translation>Mayúsc.</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>符号</source>
        <translation>Símb.</translation>
    </message>
</context>
<context>
    <name>HL7CheckDialog</name>
    <message>
        <source>男性</source>
        <translation>Macho</translation>
    </message>
    <message>
        <source>女性</source>
        <translation>Hembra</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>Otro</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>删    除</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>病历号</source>
        <translation>ID paciente</translation>
    </message>
    <message>
        <source>姓名</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>性别</source>
        <translation>Sexo</translation>
    </message>
    <message>
        <source>出生日期</source>
        <translation>Fecha nac.</translation>
    </message>
    <message>
        <source>科室</source>
        <translation>Servicio</translation>
    </message>
    <message>
        <source>病区</source>
        <translation>Tipo paciente</translation>
    </message>
    <message>
        <source>全血</source>
        <translation>Sangre total</translation>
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
        <translation>Anterior</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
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
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>确定取消检测?确定后盘片将作废!</source>
        <translation>¿Cancelar el análisis? ¡El disco quedará inutilizado!</translation>
    </message>
    <message>
        <source>请输入批号:</source>
        <translation>Introduzca el número de lote:</translation>
    </message>
</context>
<context>
    <name>InputPasswordDialog</name>
    <message>
        <source>确    定</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>修改密码</source>
        <translation>Cambiar
contraseña</translation>
    </message>
    <message>
        <source>请输入密码:</source>
        <translation>Introduzca la contraseña:</translation>
    </message>
    <message>
        <source>密码错误</source>
        <translation>Contraseña incorrecta</translation>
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
        <translation>Analizar</translation>
    </message>
    <message>
        <source>质控检测</source>
        <translation>Control</translation>
    </message>
    <message>
        <source>结果查询</source>
        <translation>Resultados</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>账户</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>：</source>
        <translation>:</translation>
    </message>
    <message>
        <source>是否退出程序并关机？</source>
        <translation>¿Salir y apagar?</translation>
    </message>
    <message>
        <source>软件发现新版本,请更新</source>
        <translation>Nueva versión de software, actualice</translation>
    </message>
    <message>
        <source>硬件1发现新版本,请更新</source>
        <translation>Nueva versión del hardware 1, actualice</translation>
    </message>
    <message>
        <source>硬件2发现新版本,请更新</source>
        <translation>Nueva versión del hardware 2, actualice</translation>
    </message>
    <message>
        <source>发现新版本,请更新</source>
        <translation>: nueva versión disponible, actualice</translation>
    </message>
    <message>
        <source>软件</source>
        <translation>Software</translation>
    </message>
    <message>
        <source>硬件1</source>
        <translation>Hardware 1</translation>
    </message>
    <message>
        <source>硬件2</source>
        <translation>Hardware 2</translation>
    </message>
    <message>
        <source>请等待</source>
        <translation>Espere</translation>
    </message>
    <message>
        <source>更新成功!</source>
        <translation>¡Actualizado!</translation>
    </message>
    <message>
        <source>更新失败!</source>
        <translation>¡Error de actualización!</translation>
    </message>
    <message>
        <source>全血</source>
        <translation>Sangre total</translation>
    </message>
    <message>
        <source>确认进行质控检测？</source>
        <translation>¿Realizar el control de calidad?</translation>
    </message>
    <message>
        <source>如做生化检测请返回主界面</source>
        <translation>Para el análisis, vuelva a la pantalla principal.</translation>
    </message>
</context>
<context>
    <name>Net3GConfigureDialog</name>
    <message>
        <source>连    接</source>
        <translation>Conectar</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>没有连接网络</source>
        <translation>Sin conexión de red</translation>
    </message>
    <message>
        <source>成功连接至服务器</source>
        <translation>Conectado al servidor</translation>
    </message>
    <message>
        <source>请等待</source>
        <translation>Espere</translation>
    </message>
    <message>
        <source>网络连接失败</source>
        <translation>Error de conexión de red</translation>
    </message>
    <message>
        <source>已断开网络连接</source>
        <translation>Red desconectada</translation>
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
        <translation>Red móvil</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
</context>
<context>
    <name>NumberInputPanel</name>
    <message>
        <source>删除</source>
        <translation>Borrar</translation>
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
        <translation>Valor mayor que %1, introduzca de nuevo</translation>
    </message>
</context>
<context>
    <name>OfficeInterface</name>
    <message>
        <source>科室文件已损坏，已恢复默认科室</source>
        <translation>El archivo de departamentos estaba dañado: se restauraron los departamentos predeterminados.</translation>
    </message>
    <message>
        <source>科室文件已损坏，已恢复默认科室；原文件保存为%1</source>
        <translation>El archivo de departamentos estaba dañado: se restauraron los departamentos predeterminados; el archivo dañado se guardó como %1.</translation>
    </message>
</context>
<context>
    <name>OfficesAddDialog</name>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>保    存</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>请输入新增科室名称</source>
        <translation>Introduzca el departamento</translation>
    </message>
    <message>
        <source>已有&apos;%1&apos;科室</source>
        <translation>¡‘%1’ ya existe!</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>¡No guardado!</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>Guardado</translation>
    </message>
    <message>
        <source>请输入新增科室:</source>
        <translation>Nuevo departamento</translation>
    </message>
</context>
<context>
    <name>OfficesDelDialog</name>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>只有一个科室，不能删除</source>
        <translation>¡No elimine el último departamento!</translation>
    </message>
    <message>
        <source>确定删除&apos;%1&apos;科室</source>
        <translation>¿Eliminar ‘%1’?</translation>
    </message>
    <message>
        <source>删除失败</source>
        <translation>¡No eliminado!</translation>
    </message>
</context>
<context>
    <name>OfficesSelectDialog</name>
    <message>
        <source>全部</source>
        <translation>Todos</translation>
    </message>
</context>
<context>
    <name>OfficesSetDialog</name>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>增加科室</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>删除科室</source>
        <translation>Eliminar</translation>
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
        <translation>Volver</translation>
    </message>
    <message>
        <source>撕蓝膜提示</source>
        <translation>Película azul</translation>
    </message>
    <message>
        <source>水盒盘提示</source>
        <translation>Disco de agua</translation>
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
        <translation>Hospital:</translation>
    </message>
    <message>
        <source>手机号：</source>
        <translation>Móvil:</translation>
    </message>
    <message>
        <source>经销商公司名：</source>
        <translation>Distribuidor:</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
</context>
<context>
    <name>OutputChipDialog</name>
    <message>
        <source>下一步</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>出舱中...</source>
        <translation>Abriendo bandeja…</translation>
    </message>
    <message>
        <source>请将盘片放入机器</source>
        <translation>Coloque el disco en la bandeja</translation>
    </message>
    <message>
        <source>进舱中...</source>
        <translation>Cerrando bandeja…</translation>
    </message>
    <message>
        <source>关闭舱门</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Please contact your local distributor or the manufacturer&apos;s service.</source>
        <translation>Contacte con su distribuidor local o el servicio del fabricante.</translation>
    </message>
    <message>
        <source>故障码：%1</source>
        <translation>Código de error: %1</translation>
    </message>
</context>
<context>
    <name>PagedRowsDialog</name>
    <message>
        <source>保存中</source>
        <translation>Guardando</translation>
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
        <translation>Volver</translation>
    </message>
    <message>
        <source>请扫描盘片信息</source>
        <translation>Escanee el QR</translation>
    </message>
    <message>
        <source>复测：%1
请扫描盘片信息</source>
        <translation>Repetición: %1
Escanee el QR</translation>
    </message>
    <message>
        <source>取消复测将无法校验上次检测结果。确认取消复测？</source>
        <translation>Sin repetición no se puede verificar el último resultado. ¿Cancelar la repetición?</translation>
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
        <translation>No volver a mostrar</translation>
    </message>
    <message>
        <source>上一步</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>跳    过</source>
        <translation>Omitir</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>最新升级,无蓝膜版
请将样本加至三角孔,稀释液加至圆孔内即可上机检测</source>
        <translation>Nueva versión sin película azul
Muestra en el orificio triangular, diluyente en el redondo</translation>
    </message>
    <message>
        <source>盘片是否已撕掉蓝色膜?</source>
        <translation>¿Se ha retirado la película azul del disco?</translation>
    </message>
</context>
<context>
    <name>PassWordSettDialog</name>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>保    存</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>现用密码：</source>
        <translation>Contraseña actual:</translation>
    </message>
    <message>
        <source>新密码：</source>
        <translation>Nueva contraseña:</translation>
    </message>
    <message>
        <source>确认新密码：</source>
        <translation>Confirmar contraseña:</translation>
    </message>
    <message>
        <source>旧密码验证失败</source>
        <translation>Contraseña actual incorrecta</translation>
    </message>
    <message>
        <source>两次输入的新密码不一致，请确认</source>
        <translation>Las contraseñas nuevas no coinciden</translation>
    </message>
    <message>
        <source>新旧密码不能相同</source>
        <translation>La nueva contraseña es igual a la anterior</translation>
    </message>
    <message>
        <source>新密码不能为空</source>
        <translation>La nueva contraseña no puede estar vacía</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Error al guardar</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>Guardado</translation>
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
        <translation>Nombre:</translation>
    </message>
    <message>
        <source>*年    龄：</source>
        <translation>*Edad:</translation>
    </message>
    <message>
        <source>岁</source>
        <translation>años</translation>
    </message>
    <message>
        <source>月</source>
        <translation>meses</translation>
    </message>
    <message>
        <source>天</source>
        <translation>días</translation>
    </message>
    <message>
        <source>*性    别：</source>
        <translation>*Sexo:</translation>
    </message>
    <message>
        <source>病 历 号：</source>
        <translation>ID paciente:</translation>
    </message>
    <message>
        <source>科    室：</source>
        <translation>Servicio:</translation>
    </message>
    <message>
        <source>病    区：</source>
        <translation>Tipo paciente:</translation>
    </message>
    <message>
        <source>身份证号：</source>
        <translation>N.º documento:</translation>
    </message>
    <message>
        <source>带 * 为必填选项</source>
        <translation>Los campos con * son obligatorios</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>取    消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>男性</source>
        <translation>Macho</translation>
    </message>
    <message>
        <source>女性</source>
        <translation>Hembra</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>Otro</translation>
    </message>
    <message>
        <source>请输入病人年龄</source>
        <translation>Introduzca la edad del paciente</translation>
    </message>
    <message>
        <source>请输入正确的年龄</source>
        <translation>Introduzca una edad válida</translation>
    </message>
    <message>
        <source>超过18位！</source>
        <translation>¡Más de 18 caracteres!</translation>
    </message>
    <message>
        <source>未达到18位！</source>
        <translation>¡Menos de 18 caracteres!</translation>
    </message>
    <message>
        <source>确定取消检测?确定后盘片将作废!</source>
        <translation>¿Cancelar el análisis? ¡El disco quedará inutilizado!</translation>
    </message>
</context>
<context>
    <name>PatientTypeSelectDialog</name>
    <message>
        <source>全    部</source>
        <translation>Todos</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>Todos</translation>
    </message>
    <message>
        <source>门    诊</source>
        <translation>Paciente ambulatorio</translation>
    </message>
    <message>
        <source>门诊</source>
        <translation>Paciente ambulatorio</translation>
    </message>
    <message>
        <source>住    院</source>
        <translation>Paciente hospitalizado</translation>
    </message>
    <message>
        <source>住院</source>
        <translation>Paciente hospitalizado</translation>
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
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>PrintCustomDialog</name>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>打印测试页</source>
        <translation>Página de prueba</translation>
    </message>
    <message>
        <source>自动打印</source>
        <translation>Impresión auto</translation>
    </message>
    <message>
        <source>提示打印</source>
        <translation>Preguntar</translation>
    </message>
    <message>
        <source>不打印</source>
        <translation>No imprimir</translation>
    </message>
    <message>
        <source>热敏报告单</source>
        <translation>Informe térmico</translation>
    </message>
    <message>
        <source>A4报告单</source>
        <translation>Informe A4</translation>
    </message>
    <message>
        <source>A5报告单</source>
        <translation>Informe A5</translation>
    </message>
    <message>
        <source>没有连接打印机!</source>
        <translation>¡No hay impresora conectada!</translation>
    </message>
    <message>
        <source>打印失败，请检查打印机!</source>
        <translation>Error de impresión, ¡revise la impresora!</translation>
    </message>
    <message>
        <source>纸已用完，请更换打印纸</source>
        <translation>Sin papel, cambie el rollo</translation>
    </message>
    <message>
        <source>打印中</source>
        <translation>Imprimiendo</translation>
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
        <translation>Volver</translation>
    </message>
    <message>
        <source>我已阅读并同意《隐私政策》</source>
        <translation>He leído y acepto la Política de privacidad</translation>
    </message>
</context>
<context>
    <name>ProgressBarSplashScreen</name>
    <message>
        <source>系统自检中...</source>
        <translation>Autoprueba...</translation>
    </message>
</context>
<context>
    <name>ProjectDialog</name>
    <message>
        <source>工程：</source>
        <translation>Proyecto:</translation>
    </message>
    <message>
        <source>工程名称</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>打开工程</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>保存工程</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>离心过程</source>
        <translation>Centrifugado</translation>
    </message>
    <message>
        <source>进舱</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>出舱</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>执行</source>
        <translation>Ejecutar</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Vaciar</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Cambiar</translation>
    </message>
    <message>
        <source>任务：</source>
        <translation>Prueba:</translation>
    </message>
    <message>
        <source>任务名称</source>
        <translation>Prueba</translation>
    </message>
    <message>
        <source>检测类型</source>
        <translation>Método</translation>
    </message>
    <message>
        <source>终点法</source>
        <translation>Punto final</translation>
    </message>
    <message>
        <source>速率法</source>
        <translation>Cinética</translation>
    </message>
    <message>
        <source>检测孔位</source>
        <translation>Pocillo</translation>
    </message>
    <message>
        <source>比对孔位</source>
        <translation>Pocillo ref.</translation>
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
        <translation>Tipo fin</translation>
    </message>
    <message>
        <source>定时</source>
        <translation>Tiempo</translation>
    </message>
    <message>
        <source>比较</source>
        <translation>Comparar</translation>
    </message>
    <message>
        <source>出厂结果=</source>
        <translation>Fábrica =</translation>
    </message>
    <message>
        <source>出厂指数=</source>
        <translation>Exp. =</translation>
    </message>
    <message>
        <source>下限</source>
        <translation>Mín.</translation>
    </message>
    <message>
        <source>上限</source>
        <translation>Máx.</translation>
    </message>
    <message>
        <source>终点阈值</source>
        <translation>Umbral</translation>
    </message>
    <message>
        <source>弹性范围</source>
        <translation>Tolerancia</translation>
    </message>
    <message>
        <source>无效项目</source>
        <translation>Prueba no válida</translation>
    </message>
    <message>
        <source>选中项目名称无效，请删除该项目！</source>
        <translation>El nombre de la prueba elegida no es válido, ¡bórrela!</translation>
    </message>
    <message>
        <source>没有任务或未选中任务,请先添加并选中任务！</source>
        <translation>Ninguna prueba elegida: ¡añada y elija una prueba!</translation>
    </message>
    <message>
        <source>无效名称</source>
        <translation>Nombre no válido</translation>
    </message>
    <message>
        <source>工程名为空，请输入正确的工程名称！</source>
        <translation>El nombre del proyecto está vacío, ¡escriba uno!</translation>
    </message>
    <message>
        <source>工程名包含非法字符，请输入正确的工程名称！</source>
        <translation>¡El nombre del proyecto contiene caracteres no válidos!</translation>
    </message>
    <message>
        <source>工程名长度超过限制，请输入正确的工程名称！</source>
        <translation>¡El nombre del proyecto es demasiado largo!</translation>
    </message>
    <message>
        <source>无项目</source>
        <translation>Sin prueba</translation>
    </message>
    <message>
        <source>工程内无有效项目，请添加相应的项目！</source>
        <translation>El proyecto no tiene pruebas válidas, ¡añada pruebas!</translation>
    </message>
    <message>
        <source>有一个或者多个同名项目！</source>
        <translation>¡Hay pruebas con el mismo nombre!</translation>
    </message>
    <message>
        <source>加载工程失败：</source>
        <translation>Error al cargar el proyecto: </translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Error al guardar</translation>
    </message>
    <message>
        <source>工程保存失败：</source>
        <translation>Proyecto no guardado: </translation>
    </message>
    <message>
        <source>无效工程！</source>
        <translation>¡Proyecto no válido!</translation>
    </message>
    <message>
        <source>无有效工程，请载入或新建工程后再开始检测！</source>
        <translation>Sin proyecto: ¡abra o cree uno antes de la prueba!</translation>
    </message>
    <message>
        <source>无项目！</source>
        <translation>¡Sin prueba!</translation>
    </message>
    <message>
        <source>无有效项目，请增加项目以进行检测！</source>
        <translation>Sin pruebas válidas: ¡añada pruebas antes!</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Subir</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Bajar</translation>
    </message>
    <message>
        <source>载入</source>
        <translation>Cargar</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>正转</source>
        <translation>Adelante</translation>
    </message>
    <message>
        <source>反转</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>电机转动</source>
        <translation>Motor enc.</translation>
    </message>
    <message>
        <source>电机停止</source>
        <translation>Motor apag.</translation>
    </message>
    <message>
        <source>转动方向</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>正反转</source>
        <translation>Oscilar</translation>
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
        <translation>Velocidad</translation>
    </message>
    <message>
        <source>延时</source>
        <translation>Espera</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>温度</source>
        <translation>Calentar</translation>
    </message>
    <message>
        <source>加减速</source>
        <translation>Rampa</translation>
    </message>
    <message>
        <source>低速</source>
        <translation>Baja</translation>
    </message>
    <message>
        <source>高速</source>
        <translation>Alta</translation>
    </message>
    <message>
        <source>慢加速时间</source>
        <translation>Subida</translation>
    </message>
    <message>
        <source>快减速时间</source>
        <translation>Bajada</translation>
    </message>
    <message>
        <source>慢加速</source>
        <translation>Acelerar</translation>
    </message>
    <message>
        <source>目标速度</source>
        <translation>Objetivo</translation>
    </message>
    <message>
        <source>慢减速</source>
        <translation>Frenar</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>删除失败!</source>
        <translation>¡Error al borrar!</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>删除成功!</source>
        <translation>¡Borrado!</translation>
    </message>
    <message>
        <source>切换失败!</source>
        <translation>¡Error al cambiar!</translation>
    </message>
    <message>
        <source>切换成功!</source>
        <translation>¡Cambiado!</translation>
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
        <translation>Volver</translation>
    </message>
    <message>
        <source>上一页</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>没有工程文件</source>
        <translation>No hay archivos de proyecto</translation>
    </message>
</context>
<context>
    <name>QCChkTypeSelectDialog</name>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>上    传</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>请选择要查询的试剂盒类型:</source>
        <translation>Seleccione el tipo de kit:</translation>
    </message>
    <message>
        <source>没有质控项目！</source>
        <translation>¡No hay controles!</translation>
    </message>
    <message>
        <source>上传中</source>
        <translation>Enviando</translation>
    </message>
    <message>
        <source>上传完成!</source>
        <translation>¡Envío completado!</translation>
    </message>
    <message>
        <source>综合生化检测盘</source>
        <translation>Disco completo</translation>
    </message>
    <message>
        <source>肝功能检测盘</source>
        <translation>Disco hepático</translation>
    </message>
    <message>
        <source>肾功能检测盘</source>
        <translation>Disco renal</translation>
    </message>
    <message>
        <source>肝肾功能检测盘</source>
        <translation>Disco hepatorrenal</translation>
    </message>
    <message>
        <source>演示套装</source>
        <translation>Kit de demostración</translation>
    </message>
    <message>
        <source>电解质检测盘</source>
        <translation>Disco de electrolitos</translation>
    </message>
    <message>
        <source>心肌酶检测盘</source>
        <translation>Disco de enzimas cardíacas</translation>
    </message>
    <message>
        <source>糖脂检测盘</source>
        <translation>Disco glucosa-lípidos</translation>
    </message>
    <message>
        <source>急诊检测盘</source>
        <translation>Disco de urgencias</translation>
    </message>
    <message>
        <source>心肌酶糖脂检测盘</source>
        <translation>Disco cardíaco glucosa-lípidos</translation>
    </message>
    <message>
        <source>冻干肝功能检测盘</source>
        <translation>Disco hepático liofilizado</translation>
    </message>
    <message>
        <source>冻干肾功能检测盘</source>
        <translation>Disco renal liofilizado</translation>
    </message>
    <message>
        <source>冻干电解质检测盘</source>
        <translation>Disco de electrolitos liofilizado</translation>
    </message>
    <message>
        <source>冻干急诊检测盘</source>
        <translation>Disco de urgencias liofilizado</translation>
    </message>
    <message>
        <source>心血管风险检测盘</source>
        <translation>Disco de riesgo cardiovascular</translation>
    </message>
    <message>
        <source>冻干心血管风险检测盘</source>
        <translation>Disco de riesgo cardiovascular liofilizado</translation>
    </message>
    <message>
        <source>综合生化20项检测盘</source>
        <translation>Disco completo 20</translation>
    </message>
    <message>
        <source>冻干糖脂检测盘</source>
        <translation>Disco glucosa-lípidos liofilizado</translation>
    </message>
    <message>
        <source>冻干综合生化检测盘</source>
        <translation>Disco completo liofilizado</translation>
    </message>
    <message>
        <source>冻干肝肾功能检测盘</source>
        <translation>Disco hepatorrenal liofilizado</translation>
    </message>
    <message>
        <source>痛风检测盘</source>
        <translation>Disco de gota</translation>
    </message>
    <message>
        <source>体检检测盘</source>
        <translation>Disco de chequeo</translation>
    </message>
    <message>
        <source>胰腺检测盘</source>
        <translation>Disco pancreático</translation>
    </message>
    <message>
        <source>血氨检测盘</source>
        <translation>Disco de amoníaco</translation>
    </message>
    <message>
        <source>术前检测盘</source>
        <translation>Disco preoperatorio</translation>
    </message>
    <message>
        <source>肝胆检测盘</source>
        <translation>Disco hepatobiliar</translation>
    </message>
</context>
<context>
    <name>QCDateTimeSelectDialog</name>
    <message>
        <source>开始时间:</source>
        <translation>Inicio:</translation>
    </message>
    <message>
        <source>结束时间:</source>
        <translation>Fin:</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>查    询</source>
        <translation>Buscar</translation>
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
        <translation>Volver</translation>
    </message>
    <message>
        <source>打    印</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>没有连接打印机!</source>
        <translation>¡No hay impresora conectada!</translation>
    </message>
    <message>
        <source>是否打印结果报告？</source>
        <translation>¿Imprimir el informe?</translation>
    </message>
    <message>
        <source>打印中</source>
        <translation>Imprimiendo</translation>
    </message>
    <message>
        <source>试剂盒类型: %1</source>
        <translation>Tipo de kit: %1</translation>
    </message>
</context>
<context>
    <name>QCSelectLotDialog</name>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>请选择要查询的批号:</source>
        <translation>Seleccione el lote:</translation>
    </message>
    <message>
        <source>没有质控批号！</source>
        <translation>¡No hay lotes de control!</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>肛肠科</source>
        <translation>Proctología</translation>
    </message>
    <message>
        <source>心血管内科</source>
        <translation>Cardiología</translation>
    </message>
    <message>
        <source>急诊科</source>
        <translation>Urgencias</translation>
    </message>
    <message>
        <source>ICU</source>
        <translation>UCI</translation>
    </message>
    <message>
        <source>消化内科</source>
        <translation>Gastroenterología</translation>
    </message>
    <message>
        <source>肿瘤内科</source>
        <translation>Oncología</translation>
    </message>
    <message>
        <source>神经内科</source>
        <translation>Neurología</translation>
    </message>
    <message>
        <source>肿瘤外科</source>
        <translation>Cirugía oncológica</translation>
    </message>
    <message>
        <source>普外科</source>
        <translation>Cirugía general</translation>
    </message>
    <message>
        <source>骨科</source>
        <translation>Traumatología</translation>
    </message>
    <message>
        <source>神经外科</source>
        <translation>Neurocirugía</translation>
    </message>
    <message>
        <source>产科</source>
        <translation>Obstetricia</translation>
    </message>
    <message>
        <source>妇科</source>
        <translation>Ginecología</translation>
    </message>
    <message>
        <source>儿科</source>
        <translation>Pediatría</translation>
    </message>
    <message>
        <source>外科</source>
        <translation>Cirugía</translation>
    </message>
    <message>
        <source>内科</source>
        <translation>Medicina interna</translation>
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
        <translation>Nuevo lote</translation>
    </message>
    <message>
        <source>查询已有批号</source>
        <translation>Buscar lotes</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
</context>
<context>
    <name>RRSelectAgeDialog</name>
    <message>
        <source>成    人</source>
        <translation>Adulto</translation>
    </message>
    <message>
        <source>儿    童</source>
        <translation>Niño</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
</context>
<context>
    <name>RRSelectSexDialog</name>
    <message>
        <source>男    性</source>
        <translation>Macho</translation>
    </message>
    <message>
        <source>女    性</source>
        <translation>Hembra</translation>
    </message>
    <message>
        <source>其    他</source>
        <translation>Otro</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
</context>
<context>
    <name>RRSetDialog</name>
    <message>
        <source>保    存</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>K+(血清)</source>
        <translation>K+(suero)</translation>
    </message>
    <message>
        <source>K+(其他)</source>
        <translation>K+(otro)</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>Guardado</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Error al guardar</translation>
    </message>
</context>
<context>
    <name>RangeSetDialog</name>
    <message>
        <source>保    存</source>
        <translation>Guardar</translation>
    </message>
</context>
<context>
    <name>ReferenceRangeInterface</name>
    <message>
        <source>参考范围文件已损坏，暂用默认参考范围</source>
        <translation>El archivo de intervalos de referencia estaba dañado: por ahora se usan los intervalos predeterminados.</translation>
    </message>
    <message>
        <source>参考范围文件已损坏，已恢复默认参考范围；原文件保存为%1</source>
        <translation>El archivo de intervalos de referencia estaba dañado: se restauraron los intervalos predeterminados; el archivo dañado se guardó como %1.</translation>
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
        <translation>*Este texto se imprime en la esquina superior derecha de los informes A4/A5 en la impresora conectada</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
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
        <translation>Hospital</translation>
    </message>
    <message>
        <source>科    室</source>
        <translation>Departamento</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
</context>
<context>
    <name>ResultDialog</name>
    <message>
        <source>生化查询</source>
        <translation>Análisis</translation>
    </message>
    <message>
        <source>质控查询</source>
        <translation>Controles</translation>
    </message>
    <message>
        <source>数据线上传</source>
        <translation>Enviar por cable</translation>
    </message>
    <message>
        <source>网络上传</source>
        <translation>Enviar por red</translation>
    </message>
    <message>
        <source>TCP上传</source>
        <translation>Enviar por TCP</translation>
    </message>
    <message>
        <source>报错查询</source>
        <translation>Registro de errores</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>上传中</source>
        <translation>Enviando</translation>
    </message>
    <message>
        <source>上传完成!</source>
        <translation>¡Envío completado!</translation>
    </message>
    <message>
        <source>数据线端口写入失败!</source>
        <translation>¡Error al escribir en el puerto!</translation>
    </message>
    <message>
        <source>未连接至目标网络!</source>
        <translation>¡No conectado a la red de destino!</translation>
    </message>
    <message>
        <source>上传超时!</source>
        <translation>¡Tiempo de envío agotado!</translation>
    </message>
    <message>
        <source>请到通信界面配置网络连接</source>
        <translation>Configure la red en Comunicación</translation>
    </message>
</context>
<context>
    <name>ResultOutputDialog</name>
    <message>
        <source>打    印</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>上    传</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>演示用检测结果</source>
        <translation>Resultado de demostración</translation>
    </message>
    <message>
        <source>生化检验报告单</source>
        <translation>Informe de bioquímica</translation>
    </message>
    <message>
        <source>姓名: %1</source>
        <translation>Nombre: %1</translation>
    </message>
    <message>
        <source>病历号: %1</source>
        <translation>ID paciente: %1</translation>
    </message>
    <message>
        <source>性别: %1</source>
        <translation>Sexo: %1</translation>
    </message>
    <message>
        <source>年龄: %1</source>
        <translation>Edad: %1</translation>
    </message>
    <message>
        <source>科室:   %1</source>
        <translation>Servicio:   %1</translation>
    </message>
    <message>
        <source>病区: %1</source>
        <translation>Tipo paciente: %1</translation>
    </message>
    <message>
        <source>样本类型: %1</source>
        <translation>Tipo de muestra: %1</translation>
    </message>
    <message>
        <source>身份证号: %1</source>
        <translation>Documento: %1</translation>
    </message>
    <message>
        <source>盘片批号: %1</source>
        <translation>Lote: %1</translation>
    </message>
    <message>
        <source>报告时间: %1</source>
        <translation>Hora del informe: %1</translation>
    </message>
    <message>
        <source>检验医师: </source>
        <translation>Analizado por: </translation>
    </message>
    <message>
        <source>审核医师: </source>
        <translation>Revisado por: </translation>
    </message>
    <message>
        <source>本次检验结果仅对该样本负责</source>
        <translation>Los resultados solo valen para esta muestra</translation>
    </message>
    <message>
        <source>故障码: %1</source>
        <translation>Código de error: %1</translation>
    </message>
    <message>
        <source>报告时间：%1</source>
        <translation>Hora del informe: %1</translation>
    </message>
    <message>
        <source>没有连接打印机!</source>
        <translation>¡No hay impresora conectada!</translation>
    </message>
    <message>
        <source>是否打印结果报告？</source>
        <translation>¿Imprimir el informe?</translation>
    </message>
    <message>
        <source>打印失败，请检查打印机!</source>
        <translation>Error de impresión, ¡revise la impresora!</translation>
    </message>
    <message>
        <source>纸已用完，请更换打印纸</source>
        <translation>Sin papel, cambie el rollo</translation>
    </message>
    <message>
        <source>打印中</source>
        <translation>Imprimiendo</translation>
    </message>
    <message>
        <source>项目名称</source>
        <translation>Prueba</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Alerta</translation>
    </message>
    <message>
        <source>参考范围</source>
        <translation>Referencia</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unidad</translation>
    </message>
</context>
<context>
    <name>ResultTableDialog</name>
    <message>
        <source>姓名</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>性别</source>
        <translation>Sexo</translation>
    </message>
    <message>
        <source>年龄</source>
        <translation>Edad</translation>
    </message>
    <message>
        <source>病历号</source>
        <translation>ID paciente</translation>
    </message>
    <message>
        <source>科室</source>
        <translation>Servicio</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Pruebas</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>上    传</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>没有相关记录！</source>
        <translation>¡No se encontraron registros!</translation>
    </message>
    <message>
        <source>综合生化检测盘</source>
        <translation>Disco completo</translation>
    </message>
    <message>
        <source>肝功能检测盘</source>
        <translation>Disco hepático</translation>
    </message>
    <message>
        <source>肾功能检测盘</source>
        <translation>Disco renal</translation>
    </message>
    <message>
        <source>肝肾功能检测盘</source>
        <translation>Disco hepatorrenal</translation>
    </message>
    <message>
        <source>演示套装</source>
        <translation>Kit de demostración</translation>
    </message>
    <message>
        <source>电解质检测盘</source>
        <translation>Disco de electrolitos</translation>
    </message>
    <message>
        <source>心肌酶检测盘</source>
        <translation>Disco de enzimas cardíacas</translation>
    </message>
    <message>
        <source>糖脂检测盘</source>
        <translation>Disco glucosa-lípidos</translation>
    </message>
    <message>
        <source>急诊检测盘</source>
        <translation>Disco de urgencias</translation>
    </message>
    <message>
        <source>心肌酶糖脂检测盘</source>
        <translation>Disco cardíaco glucosa-lípidos</translation>
    </message>
    <message>
        <source>冻干肝功能检测盘</source>
        <translation>Disco hepático liofilizado</translation>
    </message>
    <message>
        <source>冻干肾功能检测盘</source>
        <translation>Disco renal liofilizado</translation>
    </message>
    <message>
        <source>冻干电解质检测盘</source>
        <translation>Disco de electrolitos liofilizado</translation>
    </message>
    <message>
        <source>冻干急诊检测盘</source>
        <translation>Disco de urgencias liofilizado</translation>
    </message>
    <message>
        <source>心血管风险检测盘</source>
        <translation>Disco de riesgo cardiovascular</translation>
    </message>
    <message>
        <source>冻干心血管风险检测盘</source>
        <translation>Disco de riesgo cardiovascular liofilizado</translation>
    </message>
    <message>
        <source>综合生化20项检测盘</source>
        <translation>Disco completo 20</translation>
    </message>
    <message>
        <source>冻干糖脂检测盘</source>
        <translation>Disco glucosa-lípidos liofilizado</translation>
    </message>
    <message>
        <source>冻干综合生化检测盘</source>
        <translation>Disco completo liofilizado</translation>
    </message>
    <message>
        <source>冻干肝肾功能检测盘</source>
        <translation>Disco hepatorrenal liofilizado</translation>
    </message>
    <message>
        <source>痛风检测盘</source>
        <translation>Disco de gota</translation>
    </message>
    <message>
        <source>体检检测盘</source>
        <translation>Disco de chequeo</translation>
    </message>
    <message>
        <source>胰腺检测盘</source>
        <translation>Disco pancreático</translation>
    </message>
    <message>
        <source>血氨检测盘</source>
        <translation>Disco de amoníaco</translation>
    </message>
    <message>
        <source>术前检测盘</source>
        <translation>Disco preoperatorio</translation>
    </message>
    <message>
        <source>肝胆检测盘</source>
        <translation>Disco hepatobiliar</translation>
    </message>
    <message>
        <source>岁</source>
        <translation>años</translation>
    </message>
    <message>
        <source>月</source>
        <translation>meses</translation>
    </message>
    <message>
        <source>天</source>
        <translation>días</translation>
    </message>
    <message>
        <source>男</source>
        <translation>Macho</translation>
    </message>
    <message>
        <source>女</source>
        <translation>Hembra</translation>
    </message>
</context>
<context>
    <name>SampleTypeSelectDialog</name>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>全血</source>
        <translation>Sangre total</translation>
    </message>
    <message>
        <source>血清</source>
        <translation>Suero</translation>
    </message>
    <message>
        <source>血浆</source>
        <translation>Plasma</translation>
    </message>
</context>
<context>
    <name>SelectControlTypeDialog</name>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>非血清基质质控</source>
        <translation>Control
otra matriz</translation>
    </message>
    <message>
        <source>血清基质质控</source>
        <translation>Control
matriz suero</translation>
    </message>
</context>
<context>
    <name>SelectDialog</name>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
</context>
<context>
    <name>SelectLotDialog</name>
    <message>
        <source>请选择要修改的批号:</source>
        <translation>Elija el lote:</translation>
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
        <translation>Paciente ambulatorio</translation>
    </message>
    <message>
        <source>住    院</source>
        <translation>Paciente hospitalizado</translation>
    </message>
    <message>
        <source>门诊</source>
        <translation>Paciente ambulatorio</translation>
    </message>
    <message>
        <source>住院</source>
        <translation>Paciente hospitalizado</translation>
    </message>
</context>
<context>
    <name>SelectProjectDialog</name>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
</context>
<context>
    <name>SelectSexDialog</name>
    <message>
        <source>取    消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>女    性</source>
        <translation>Hembra</translation>
    </message>
    <message>
        <source>男    性</source>
        <translation>Macho</translation>
    </message>
    <message>
        <source>其    他</source>
        <translation>Otro</translation>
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
        <translation>Sangre total</translation>
    </message>
    <message>
        <source>血    清</source>
        <translation>Suero</translation>
    </message>
    <message>
        <source>血    浆</source>
        <translation>Plasma</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>全血</source>
        <translation>Sangre total</translation>
    </message>
    <message>
        <source>血清</source>
        <translation>Suero</translation>
    </message>
    <message>
        <source>血浆</source>
        <translation>Plasma</translation>
    </message>
</context>
<context>
    <name>SelfChk</name>
    <message>
        <source>温馨提示：</source>
        <translation>Nota:</translation>
    </message>
    <message>
        <source>检测到当前环境温度低于15℃，建议在15℃以上使用仪器，以保证控制系统的正常工作。请点击是以继续操作。</source>
        <translation>La temperatura ambiente es inferior a 15 °C. Use el analizador por encima de 15 °C. Pulse Sí para continuar.</translation>
    </message>
    <message>
        <source>请联系当地经销商或</source>
        <translation>Contacte con su distribuidor local o </translation>
    </message>
    <message>
        <source>故障码：%1</source>
        <translation>Código de error: %1</translation>
    </message>
    <message>
        <source>光学参数文件已损坏，请联系售后服务</source>
        <translation>El archivo de parámetros ópticos está dañado. Contacte con el servicio técnico.</translation>
    </message>
    <message>
        <source>光学参数无法读取，未进行光学自检</source>
        <translation>Parámetros ópticos ilegibles: no se realizó la autocomprobación óptica.</translation>
    </message>
    <message>
        <source>请在工程界面重新保存光学参数</source>
        <translation>Guarde de nuevo los parámetros ópticos en la pantalla técnica.</translation>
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
        <translation>*Hospital:</translation>
    </message>
    <message>
        <source>*手机号：</source>
        <translation>*Móvil:</translation>
    </message>
    <message>
        <source>*经销商公司名：</source>
        <translation>*Distribuidor:</translation>
    </message>
    <message>
        <source>请准确填写经销商公司名称，无经销商请填写“无”</source>
        <translation>Indique el nombre exacto del distribuidor; sin distribuidor, escriba &quot;Ninguno&quot;</translation>
    </message>
    <message>
        <source>请确认信息无误，以便货物正确送达</source>
        <translation>Compruebe los datos para que la mercancía llegue correctamente</translation>
    </message>
    <message>
        <source>提    交</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>请输入信息！</source>
        <translation>¡Rellene todos los campos!</translation>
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
        <translation>Arrancar motor</translation>
    </message>
    <message>
        <source>出  舱</source>
        <translation>Bandeja fuera</translation>
    </message>
    <message>
        <source>温度校正</source>
        <translation>Ajuste temp.</translation>
    </message>
    <message>
        <source>电机停止</source>
        <translation>Parar motor</translation>
    </message>
    <message>
        <source>进  舱</source>
        <translation>Bandeja dentro</translation>
    </message>
    <message>
        <source>读取定位</source>
        <translation>Leer posición</translation>
    </message>
    <message>
        <source>IR设置</source>
        <translation>Ajustar IR</translation>
    </message>
    <message>
        <source>保存配置</source>
        <translation>Guardar conf.</translation>
    </message>
    <message>
        <source>正向启动</source>
        <translation>Adelante</translation>
    </message>
    <message>
        <source>LED测试</source>
        <translation>Prueba LED</translation>
    </message>
    <message>
        <source>反向启动</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>强制曝光</source>
        <translation>Flash forzado</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>范围:-9.00至9.00</source>
        <translation>Rango: -9.00 a 9.00</translation>
    </message>
    <message>
        <source>温度</source>
        <translation>Temp.</translation>
    </message>
    <message>
        <source>电机速度</source>
        <translation>Velocid.</translation>
    </message>
    <message>
        <source>检测值</source>
        <translation>Medido</translation>
    </message>
    <message>
        <source>出厂值</source>
        <translation>Fábrica</translation>
    </message>
    <message>
        <source>氙灯测试</source>
        <translation>Prueba de lámpara de xenón</translation>
    </message>
    <message>
        <source>请关闭舱门!</source>
        <translation>¡Cierre la bandeja!</translation>
    </message>
    <message>
        <source>请放入盘片!</source>
        <translation>¡Inserte el disco!</translation>
    </message>
    <message>
        <source>请停止电机转动!</source>
        <translation>¡Pare el motor!</translation>
    </message>
    <message>
        <source>设置成功!</source>
        <translation>¡Ajustado!</translation>
    </message>
    <message>
        <source>是否进行温度校正?</source>
        <translation>¿Realizar la corrección de temperatura?</translation>
    </message>
    <message>
        <source>校正成功</source>
        <translation>Corregido</translation>
    </message>
    <message>
        <source>校正失败</source>
        <translation>Corrección fallida</translation>
    </message>
    <message>
        <source>故障码：0214!</source>
        <translation>Código de fallo: 0214!</translation>
    </message>
    <message>
        <source>保存失败!</source>
        <translation>¡Error al guardar!</translation>
    </message>
    <message>
        <source>保存成功!</source>
        <translation>¡Guardado!</translation>
    </message>
    <message>
        <source>请启动电机!</source>
        <translation>¡Arranque el motor!</translation>
    </message>
    <message>
        <source>电机异常!</source>
        <translation>¡Fallo del motor!</translation>
    </message>
    <message>
        <source>故障码：%1!</source>
        <translation>Código de fallo: %1!</translation>
    </message>
</context>
<context>
    <name>SetLanguageDialog</name>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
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
        <translation>Volver</translation>
    </message>
    <message>
        <source>开启权限管理</source>
        <translation>Activar cuentas</translation>
    </message>
    <message>
        <source>编辑账户</source>
        <translation>Editar cuentas</translation>
    </message>
    <message>
        <source>请输入管理员密码</source>
        <translation>Introduzca la contraseña de administrador</translation>
    </message>
    <message>
        <source>密码输入错误</source>
        <translation>Contraseña incorrecta</translation>
    </message>
    <message>
        <source>开启“账户管理”将开启设备登录权限功能，确认开启？</source>
        <translation>La gestión de cuentas exige iniciar sesión en el equipo. ¿Activarla?</translation>
    </message>
    <message>
        <source>保存失败，请确认后重试！</source>
        <translation>Error al guardar, compruebe e inténtelo de nuevo!</translation>
    </message>
    <message>
        <source>开启成功，重启后生效</source>
        <translation>Activado; se aplica tras reiniciar</translation>
    </message>
    <message>
        <source>关闭成功，重启后生效</source>
        <translation>Desactivado; se aplica tras reiniciar</translation>
    </message>
</context>
<context>
    <name>SettingsPages</name>
    <message>
        <source>%1：请输入正确的数值</source>
        <translation>%1: introduzca un número válido</translation>
    </message>
    <message>
        <source>%1：低值不能高于高值</source>
        <translation>%1: el mínimo no puede superar el máximo</translation>
    </message>
</context>
<context>
    <name>SettingsStyle</name>
    <message>
        <source>保存失败</source>
        <translation>Error al guardar</translation>
    </message>
</context>
<context>
    <name>SexSelectDialog</name>
    <message>
        <source>全    部</source>
        <translation>Todos</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>Todos</translation>
    </message>
    <message>
        <source>男</source>
        <translation>Macho</translation>
    </message>
    <message>
        <source>女</source>
        <translation>Hembra</translation>
    </message>
    <message>
        <source>其    他</source>
        <translation>Otro</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>Otro</translation>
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
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>权限</source>
        <translation>Permisos</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>新    增</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>删    除</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>编    辑</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>管理员</source>
        <translation>Administrador</translation>
    </message>
    <message>
        <source>普通用户</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>请选择有效数据后重试！</source>
        <translation>¡Seleccione una fila e inténtelo de nuevo!</translation>
    </message>
    <message>
        <source>确认删除当前行</source>
        <translation>¿Eliminar esta fila?</translation>
    </message>
</context>
<context>
    <name>ShutDownDialog</name>
    <message>
        <source>请关闭电源</source>
        <translation>Apague la alimentación</translation>
    </message>
</context>
<context>
    <name>SoundSetDialog</name>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>Silencio</translation>
    </message>
    <message>
        <source>提示音</source>
        <translation>Avisos</translation>
    </message>
    <message>
        <source>按键音</source>
        <translation>Teclas</translation>
    </message>
</context>
<context>
    <name>SystemSettingDialog</name>
    <message>
        <source>设备信息</source>
        <translation>Info del equipo</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>Fecha y hora</translation>
    </message>
    <message>
        <source>通    讯</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>声音设置</source>
        <translation>Sonido</translation>
    </message>
    <message>
        <source>语言设置</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>波特率设置</source>
        <translation>Velocidad</translation>
    </message>
    <message>
        <source> 报告单 </source>
        <translation>Informe</translation>
    </message>
    <message>
        <source>样本类型</source>
        <translation>Tipo de muestra</translation>
    </message>
    <message>
        <source>备份日志</source>
        <translation>Copia de registros</translation>
    </message>
    <message>
        <source>恢复参数</source>
        <translation>Restaurar óptica</translation>
    </message>
    <message>
        <source> 数据库 </source>
        <translation>Base de datos</translation>
    </message>
    <message>
        <source>操作设置</source>
        <translation>Operación</translation>
    </message>
    <message>
        <source>调    试</source>
        <translation>Depuración</translation>
    </message>
    <message>
        <source>恢复出厂</source>
        <translation>Restaurar fábrica</translation>
    </message>
    <message>
        <source>权限管理</source>
        <translation>Cuentas</translation>
    </message>
    <message>
        <source>LIS设置</source>
        <translation>LIS</translation>
    </message>
    <message>
        <source>定标修改</source>
        <translation>Calibración</translation>
    </message>
    <message>
        <source>更新定标</source>
        <translation>Importar calib.</translation>
    </message>
    <message>
        <source>触摸屏校准</source>
        <translation>Calib. táctil</translation>
    </message>
    <message>
        <source>危急值</source>
        <translation>Valores críticos</translation>
    </message>
    <message>
        <source>质控参数</source>
        <translation>Parámetros CC</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>请等待</source>
        <translation>Espere</translation>
    </message>
    <message>
        <source>请插入U盘</source>
        <translation>Inserte un disco USB</translation>
    </message>
    <message>
        <source>备份成功</source>
        <translation>Copia realizada</translation>
    </message>
    <message>
        <source>备份失败</source>
        <translation>Error en la copia</translation>
    </message>
    <message>
        <source>参数将恢复至出厂，是否恢复</source>
        <translation>Los parámetros vuelven a los de fábrica. ¿Restaurar?</translation>
    </message>
    <message>
        <source>将恢复至出厂设置，是否恢复</source>
        <translation>El equipo vuelve a la configuración de fábrica. ¿Restaurar?</translation>
    </message>
    <message>
        <source>未找到定标文件</source>
        <translation>Archivo de calibración no encontrado</translation>
    </message>
    <message>
        <source>文件打开失败</source>
        <translation>No se puede abrir el archivo</translation>
    </message>
    <message>
        <source>文件解析失败</source>
        <translation>Archivo ilegible</translation>
    </message>
    <message>
        <source>更新成功</source>
        <translation>Actualizado</translation>
    </message>
    <message>
        <source>更新失败</source>
        <translation>Error al actualizar</translation>
    </message>
    <message>
        <source>开始进行屏幕校准？</source>
        <translation>¿Iniciar la calibración de la pantalla?</translation>
    </message>
    <message>
        <source>参数恢复失败</source>
        <translation>No se pudieron restaurar los parámetros</translation>
    </message>
</context>
<context>
    <name>TVXWiFiButton</name>
    <message>
        <source>已连接</source>
        <translation>Conectado</translation>
    </message>
    <message>
        <source>请等待</source>
        <translation>Espere</translation>
    </message>
    <message>
        <source>安全</source>
        <translation>Protegida</translation>
    </message>
    <message>
        <source>开放</source>
        <translation>Abierta</translation>
    </message>
</context>
<context>
    <name>TavrinPinyin</name>
    <message>
        <source>空格</source>
        <translation>Espacio</translation>
    </message>
    <message>
        <source>英文</source>
        <translation>Latino</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>中文</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>小写</source>
        <translation>Minúsc.</translation>
    </message>
    <message>
        <source>大写</source>
        <translation>Mayúsc.</translation>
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
        <translation>Chequeo</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
</context>
<context>
    <name>TipDialog</name>
    <message>
        <source>全血</source>
        <translation>Sangre total</translation>
    </message>
    <message>
        <source>02081 样本加样量不足或样本中小凝块堵塞流道。请根据引导完成报错分析。</source>
        <translation>02081 Muestra insuficiente o coágulo en el canal. Siga la guía para analizar el error.</translation>
    </message>
    <message>
        <source>血清/血浆</source>
        <translation>Suero/Plasma</translation>
    </message>
    <message>
        <source>有残留</source>
        <translation>Residuo</translation>
    </message>
    <message>
        <source>请选择您使用的样本类型：</source>
        <translation>Elija el tipo de muestra:</translation>
    </message>
    <message>
        <source>试剂盘异常，请更换试剂盘检测。如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>Error del disco, use un disco nuevo. Si se repite, detenga la prueba y contacte con su distribuidor o %1.</translation>
    </message>
    <message>
        <source>软件运行异常，请重启仪器再用于样本检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>Error de software. Reinicie el analizador antes de analizar. Si se repite, detenga la prueba y contacte con su distribuidor o %1.</translation>
    </message>
    <message>
        <source>0206  电机转速异常，请重启仪器再用于样本检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>0206  Velocidad del motor anormal. Reinicie el analizador. Si se repite, detenga la prueba y contacte con su distribuidor o %1.</translation>
    </message>
    <message>
        <source>0214  光学窗口脏污。</source>
        <translation>0214  Ventana óptica sucia.</translation>
    </message>
    <message>
        <source>0215  软件运行异常。</source>
        <translation>0215  Error de software.</translation>
    </message>
    <message>
        <source>0216  软件运行异常。</source>
        <translation>0216  Error de software.</translation>
    </message>
    <message>
        <source>软件运行异常</source>
        <translation>Error de software</translation>
    </message>
    <message>
        <source>02082  样本与稀释液加反。请更换试剂盘，正确加样后检测。</source>
        <translation>02082  Muestra y diluyente invertidos. Use un disco nuevo y cárguelo correctamente.</translation>
    </message>
    <message>
        <source>02133  仪器控温异常，仪器正常使用环境温度范围为10-30℃，若环境温度正常,请中断检测并联系当地经销商或%1。</source>
        <translation>02133  Error de control de temperatura. Funciona a 10-30 °C; si el ambiente es normal, contacte con su distribuidor o %1.</translation>
    </message>
    <message>
        <source>0214  光学窗口脏污，请重启仪器再用于样本检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>0214  Ventana óptica sucia. Reinicie el analizador. Si se repite, detenga la prueba y contacte con su distribuidor o %1.</translation>
    </message>
    <message>
        <source>0240  稀释液可能受污染，请更换稀释液进行检测。</source>
        <translation>0240  El diluyente puede estar contaminado, use uno nuevo.</translation>
    </message>
    <message>
        <source>0250  试剂盘运输或储存期间温度失控导致试剂盘异常，如重复报错，请联系经销商。</source>
        <translation>0250  Disco expuesto a temperatura inadecuada. Si se repite, contacte con su distribuidor.</translation>
    </message>
    <message>
        <source>试剂盘异常，请更换试剂盘检测。请确认试剂盘是否存在超温运输或超温储存（超过2-8℃）的情况。如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>Error del disco, use uno nuevo. Compruebe la conservación a 2-8 °C. Si se repite, contacte con su distribuidor o %1.</translation>
    </message>
    <message>
        <source>0235  全血样本可能凝血或者血容积过高堵塞流道，建议离心成血清或者血浆进行检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>0235  Sangre coagulada o hematocrito alto. Centrifugue a suero o plasma. Si se repite, contacte con su distribuidor o %1.</translation>
    </message>
    <message>
        <source>02134  仪器内部超温，需清理或更换仪器后部风扇防尘海绵。为方便操作，仪器将会自动关机，防尘海绵更换步骤请参照说明书。</source>
        <translation>02134  Analizador sobrecalentado. Limpie o cambie la esponja del ventilador trasero. El equipo se apagará; vea el manual.</translation>
    </message>
    <message>
        <source>02081  血样加样量不足或样本中小凝块堵塞流道。请更换试剂盘并加入足量合格抗凝样本检测。</source>
        <translation>02081  Muestra insuficiente o coágulo en el canal. Use un disco nuevo con suficiente muestra anticoagulada.</translation>
    </message>
    <message>
        <source>0209  稀释液加样不足。请查看加样枪并确保吸头插紧，更换试剂盘并加入足量稀释液进行检测。</source>
        <translation>0209  Diluyente insuficiente. Revise la pipeta y la punta, use un disco nuevo con suficiente diluyente.</translation>
    </message>
    <message>
        <source>0231  样本严重溶血，请重新采血后检测。</source>
        <translation>0231  Hemólisis grave, extraiga una nueva muestra.</translation>
    </message>
    <message>
        <source>0232  样本脂血程度较高，可以高速离心处理样本后吸取脂层以下合格的血浆复测，勿稀释样本。如重复报错，请选用其他方式检测。</source>
        <translation>0232  Lipemia alta. Centrifugue y repita con el plasma bajo la capa lipídica, no diluya. Si se repite, use otro método.</translation>
    </message>
    <message>
        <source>0236  光源故障，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>0236  Fallo de la fuente de luz. Si se repite, detenga la prueba y contacte con su distribuidor o %1.</translation>
    </message>
    <message>
        <source>请确认采血管抗凝剂是否错误。使用含EDTA成分采血管采血，会导致Ca、Mg、ALP项目出异常低值或不出值，K+异常高值。</source>
        <translation>Revise el anticoagulante del tubo. El EDTA da Ca, Mg, ALP bajos o nulos y K+ alto.</translation>
    </message>
    <message>
        <source>稀释液使用错误。使用生理盐水做稀释液会导致K+、Na+、Cl-的检测结果出现异常高值，请更换合格的稀释液进行检测。</source>
        <translation>Diluyente erróneo. El suero salino eleva K+, Na+, Cl-; use un diluyente adecuado.</translation>
    </message>
    <message>
        <source>稀释液使用错误。不合格的稀释液如：自来水、矿泉水等会导致离子项目的检测结果出现异常高值，请更换合格的稀释液进行检测。</source>
        <translation>Diluyente erróneo. El agua del grifo o mineral eleva los iones; use un diluyente adecuado.</translation>
    </message>
    <message>
        <source>光学窗口脏污，请清洁后重启仪器再用于样本检测，若重复出现，请中断检测并联系当地经销商或%1。</source>
        <translation>Ventana óptica sucia. Límpiela y reinicie el analizador. Si se repite, contacte con su distribuidor o %1.</translation>
    </message>
    <message>
        <source>稀释液加量过多，请注意稀释液加样量并重新检测，若重复出现，请中断检测并联系当地经销商或%1。</source>
        <translation>Exceso de diluyente. Revise el volumen y repita. Si se repite, contacte con su distribuidor o %1.</translation>
    </message>
    <message>
        <source>0304 硬件故障，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>0304 Fallo de hardware. Si se repite, contacte con su distribuidor o %1.</translation>
    </message>
    <message>
        <source>为保证分析仪的正常控温能力，请关闭仪器并按照说明书中的流程清理或更换仪器后部风扇上的防尘海绵。</source>
        <translation>Para mantener el control de temperatura, apague el equipo y limpie o cambie la esponja del ventilador trasero según el manual.</translation>
    </message>
    <message>
        <source>0237  样本异常会影响血氨检测。如为严重黄疸样本，可将血浆样本稀释一倍后复测。（不可使用全血样本直接稀释）</source>
        <translation>0237  La muestra afecta al amoníaco. Diluya 1:1 el plasma muy ictérico y repita (nunca diluir sangre total).</translation>
    </message>
    <message>
        <source>02135  温度采集软件故障，请关闭电源后重新开机。</source>
        <translation>02135  Fallo del software de temperatura. Apague y vuelva a encender.</translation>
    </message>
    <message>
        <source>结果极度异常, 请尽快处理。</source>
        <translation>Resultado extremadamente anormal, actúe de inmediato.</translation>
    </message>
    <message>
        <source>主动取消检测。</source>
        <translation>Análisis cancelado por el operador.</translation>
    </message>
    <message>
        <source>上一步</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>确  定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>未知的故障码：%1</source>
        <translation>Código de error desconocido: %1</translation>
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
        <translation>Calibrar</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>触摸存在偏移，请重新校准！</source>
        <translation>El toque está desplazado, ¡recalibre!</translation>
    </message>
    <message>
        <source>开始进行屏幕校准？</source>
        <translation>¿Iniciar la calibración de pantalla?</translation>
    </message>
</context>
<context>
    <name>TsCalibrateDialog</name>
    <message>
        <source>未检测到触摸屏，无法校准</source>
        <translation>No se encontró la pantalla táctil: no se puede calibrar</translation>
    </message>
    <message>
        <source>屏幕校准失败，请重新校准</source>
        <translation>La calibración falló, calibre de nuevo</translation>
    </message>
    <message>
        <source>请等待......</source>
        <translation>Espere......</translation>
    </message>
    <message>
        <source>放开后继续</source>
        <translation>Suelte para continuar</translation>
    </message>
    <message>
        <source>点取红色方块</source>
        <translation>Toque el cuadrado rojo</translation>
    </message>
</context>
<context>
    <name>UnitSetDialog</name>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>英式单位</source>
        <translation>Convencional</translation>
    </message>
    <message>
        <source>国际单位</source>
        <translation>SI</translation>
    </message>
    <message>
        <source>单位转换失败，单位未更改</source>
        <translation>Falló la conversión, unidad sin cambios</translation>
    </message>
</context>
<context>
    <name>UpdateInfoDialog</name>
    <message>
        <source>上一页</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>UploadSelectDialog</name>
    <message>
        <source>数据线</source>
        <translation>Cable</translation>
    </message>
    <message>
        <source>网    络</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>TCP</source>
        <translation>TCP</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>上传中</source>
        <translation>Enviando</translation>
    </message>
    <message>
        <source>上传完成!</source>
        <translation>¡Envío completado!</translation>
    </message>
    <message>
        <source>数据线端口写入失败!</source>
        <translation>¡Error al escribir en el puerto!</translation>
    </message>
    <message>
        <source>未连接至目标网络！</source>
        <translation>¡Sin conexión a la red de destino!</translation>
    </message>
    <message>
        <source>上传失败!</source>
        <translation>¡Error de envío!</translation>
    </message>
    <message>
        <source>未同意《隐私政策》无法将检测结果上传至服务器，是否同意《隐私政策》？</source>
        <translation>Sin aceptar la Política de privacidad no se envían resultados. ¿Aceptar?</translation>
    </message>
    <message>
        <source>请到通信界面配置网络连接</source>
        <translation>Configure la red en Comunicación</translation>
    </message>
    <message>
        <source>上传超时!</source>
        <translation>¡Tiempo de envío agotado!</translation>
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
        <translation>Cuenta admin</translation>
    </message>
    <message>
        <source>账户</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>请输入1~10位字符</source>
        <translation>De 1 a 10 caracteres</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>确认密码</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>请输入1~10位数字</source>
        <translation>De 1 a 10 dígitos</translation>
    </message>
    <message>
        <source>保    存</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>账户不能为空，请确认后重试！</source>
        <translation>¡La cuenta no puede estar vacía, inténtelo de nuevo!</translation>
    </message>
    <message>
        <source>密码不能为空，请确认后重试！</source>
        <translation>¡La contraseña no puede estar vacía, inténtelo de nuevo!</translation>
    </message>
    <message>
        <source>两次输入的密码不一致，请确认后重试！</source>
        <translation>¡Las contraseñas no coinciden, inténtelo de nuevo!</translation>
    </message>
    <message>
        <source>该账户已存在，请确认后重试！</source>
        <translation>¡Esta cuenta ya existe, inténtelo de nuevo!</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>Guardado</translation>
    </message>
    <message>
        <source>保存失败，请确认后重试！</source>
        <translation>Error al guardar, compruebe e inténtelo de nuevo!</translation>
    </message>
</context>
<context>
    <name>UserVerificationDialog</name>
    <message>
        <source>账户</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>请输入1~10位数字</source>
        <translation>De 1 a 10 dígitos</translation>
    </message>
    <message>
        <source>登    录</source>
        <translation>Entrar</translation>
    </message>
    <message>
        <source>修改密码</source>
        <translation>Cambiar contraseña</translation>
    </message>
    <message>
        <source>账户不能为空，请确认后重试！</source>
        <translation>¡La cuenta no puede estar vacía, inténtelo de nuevo!</translation>
    </message>
    <message>
        <source>密码不能为空，请确认后重试！</source>
        <translation>¡La contraseña no puede estar vacía, inténtelo de nuevo!</translation>
    </message>
    <message>
        <source>账户和密码不匹配，请确认后重试！</source>
        <translation>La cuenta y la contraseña no coinciden. ¡Compruebe y reintente!</translation>
    </message>
    <message>
        <source>请输入管理员密码</source>
        <translation>Introduzca la contraseña de administrador</translation>
    </message>
    <message>
        <source>密码输入错误</source>
        <translation>Contraseña incorrecta</translation>
    </message>
</context>
<context>
    <name>WiFiConfigureDialog</name>
    <message>
        <source>扫    描</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>没有连接网络</source>
        <translation>Sin conexión de red</translation>
    </message>
    <message>
        <source>成功连接至服务器</source>
        <translation>Conectado al servidor</translation>
    </message>
    <message>
        <source>请等待</source>
        <translation>Espere</translation>
    </message>
    <message>
        <source>密码错误!请重新连接!</source>
        <translation>¡Contraseña incorrecta! ¡Vuelva a conectar!</translation>
    </message>
    <message>
        <source>已断开网络连接</source>
        <translation>Red desconectada</translation>
    </message>
</context>
<context>
    <name>WiFiPasswordDialog</name>
    <message>
        <source>取    消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>连    接</source>
        <translation>Conectar</translation>
    </message>
    <message>
        <source>修    改</source>
        <translation>Modificar</translation>
    </message>
    <message>
        <source>删除网络</source>
        <translation>Eliminar red</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Introduzca la contraseña</translation>
    </message>
</context>
<context>
    <name>WrongEntryLimiter</name>
    <message>
        <source>错误次数过多，请%1秒后再试</source>
        <translation>Demasiados errores, reintente en %1 s</translation>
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
        <translation>Sí</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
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
        <translation>Sí</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>netlisdialog</name>
    <message>
        <source>连   接</source>
        <translation>Conectar</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>自动获取IP</source>
        <translation>IP automática</translation>
    </message>
    <message>
        <source>成功连接至目标地址！</source>
        <translation>¡Conectado a la dirección!</translation>
    </message>
    <message>
        <source>断开</source>
        <translation>Desconectar</translation>
    </message>
    <message>
        <source>未连接至目标地址！ </source>
        <translation>¡Sin conexión a la dirección! </translation>
    </message>
    <message>
        <source>设备未检测到可用IP</source>
        <translation>Sin IP disponible</translation>
    </message>
    <message>
        <source>请输入端口号!</source>
        <translation>¡Introduzca el puerto!</translation>
    </message>
    <message>
        <source>请输入目标IP地址!</source>
        <translation>¡Introduzca la IP de destino!</translation>
    </message>
    <message>
        <source>设备IP格式不正确!</source>
        <translation>¡IP del analizador no válida!</translation>
    </message>
    <message>
        <source>请稍候</source>
        <translation>Espere</translation>
    </message>
    <message>
        <source>请等待</source>
        <translation>Espere</translation>
    </message>
    <message>
        <source>设备IP:</source>
        <translation>IP del equipo:</translation>
    </message>
    <message>
        <source>目标IP:</source>
        <translation>IP de destino:</translation>
    </message>
    <message>
        <source>目标端口号:</source>
        <translation>Puerto destino:</translation>
    </message>
    <message>
        <source>目标地址或端口号不正确!</source>
        <translation>¡Dirección o puerto de destino no válidos!</translation>
    </message>
</context>
<context>
    <name>netsetDialog</name>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>连    接</source>
        <translation>Conectar</translation>
    </message>
    <message>
        <source>断开连接</source>
        <translation>Desconectar</translation>
    </message>
    <message>
        <source>本地IP:</source>
        <translation>IP local:</translation>
    </message>
    <message>
        <source>本地MAC:</source>
        <translation>MAC local:</translation>
    </message>
    <message>
        <source>年:</source>
        <translation>Año:</translation>
    </message>
    <message>
        <source>月:</source>
        <translation>Mes:</translation>
    </message>
    <message>
        <source>设置IP</source>
        <translation>Fijar IP</translation>
    </message>
    <message>
        <source>删除数据</source>
        <translation>Borrar datos</translation>
    </message>
    <message>
        <source>切    换</source>
        <translation>Cambiar</translation>
    </message>
    <message>
        <source>导出数据</source>
        <translation>Exportar datos</translation>
    </message>
    <message>
        <source>服务器IP：</source>
        <translation>IP del servidor:</translation>
    </message>
    <message>
        <source>设置成功</source>
        <translation>Configuración correcta</translation>
    </message>
    <message>
        <source>设置失败</source>
        <translation>Error de configuración</translation>
    </message>
    <message>
        <source>请调试...</source>
        <translation>Depure...</translation>
    </message>
</context>
<context>
    <name>queryDialog</name>
    <message>
        <source>姓    名:</source>
        <translation>Nombre:</translation>
    </message>
    <message>
        <source>病 历 号:</source>
        <translation>ID paciente:</translation>
    </message>
    <message>
        <source>年    龄:</source>
        <translation>Edad:</translation>
    </message>
    <message>
        <source>性    别:</source>
        <translation>Sexo:</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>Todos</translation>
    </message>
    <message>
        <source>开始时间:</source>
        <translation>Inicio:</translation>
    </message>
    <message>
        <source>结束时间:</source>
        <translation>Fin:</translation>
    </message>
    <message>
        <source>科    室:</source>
        <translation>Servicio:</translation>
    </message>
    <message>
        <source>病    区:</source>
        <translation>Tipo paciente:</translation>
    </message>
    <message>
        <source>查    询</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
</context>
<context>
    <name>testLanguageCustomDialog</name>
    <message>
        <source>返    回</source>
        <translation>Volver</translation>
    </message>
</context>
<context>
    <name>updateInterface</name>
    <message>
        <source>更新说明</source>
        <translation>Notas de la actualización</translation>
    </message>
</context>
</TS>
