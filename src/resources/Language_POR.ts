<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt" sourcelanguage="zh_CN">
<context>
    <name>AgingDialog</name>
    <message>
        <source>停止检测</source>
        <translation>Parar teste</translation>
    </message>
    <message>
        <source>未找到agepanel.Pob文件,无法检测!</source>
        <translation>Ficheiro agepanel.Pob não encontrado, teste impossível!</translation>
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
        <translation>Erros</translation>
    </message>
    <message>
        <source>删除数据</source>
        <translation>Apagar dados</translation>
    </message>
    <message>
        <source>开始老化检测</source>
        <translation>Iniciar envelhecimento</translation>
    </message>
    <message>
        <source>&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;老化检测进行中，状态灯为&lt;span style=&quot;color:green&quot;&gt;绿色&lt;/span&gt;；未开始或正在停止时为&lt;span style=&quot;color:red&quot;&gt;红色&lt;/span&gt;。&lt;/p&gt;&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;按钮显示“开始老化检测”时，按下开始老化检测。&lt;/p&gt;&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;按钮显示“停止检测”时，按下开始停止，停止需要一段时间。&lt;/p&gt;&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;“退出老化”停止所有检测并退出。&lt;/p&gt;</source>
        <translation>&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;Durante o teste a luz está &lt;span style=&quot;color:green&quot;&gt;verde&lt;/span&gt;; antes do início ou ao parar está &lt;span style=&quot;color:red&quot;&gt;vermelha&lt;/span&gt;.&lt;/p&gt;&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;&quot;Iniciar envelhecimento&quot; inicia o teste.&lt;/p&gt;&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;&quot;Parar teste&quot; começa a paragem, que demora algum tempo.&lt;/p&gt;&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;&quot;Sair&quot; para todos os testes e sai.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;&lt;b&gt;tips:&lt;/b&gt;每次更换芯片时出仓停留&lt;b&gt;&lt;u&gt;10秒&lt;/u&gt;&lt;/b&gt;，请在此时间内取出或放入芯片，否则请等待下一次出仓。&lt;/p&gt;</source>
        <translation>&lt;p style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;&lt;b&gt;tips:&lt;/b&gt;em cada troca de painel a gaveta fica aberta &lt;b&gt;&lt;u&gt;10 segundos&lt;/u&gt;&lt;/b&gt;: retire ou coloque o painel nesse tempo, caso contrário aguarde a próxima abertura.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>顶</source>
        <translation>Início</translation>
    </message>
    <message>
        <source>尾</source>
        <translation>Fim</translation>
    </message>
    <message>
        <source>退出老化</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>停止检测</source>
        <translation>Parar teste</translation>
    </message>
    <message>
        <source>确定删除老化数据?</source>
        <translation>Apagar os dados de envelhecimento?</translation>
    </message>
    <message>
        <source>删除成功!</source>
        <translation>Apagado!</translation>
    </message>
</context>
<context>
    <name>AnaDialog</name>
    <message>
        <source>检测项目:</source>
        <translation>Testes:</translation>
    </message>
    <message>
        <source>畜别:</source>
        <translation>Espécie:</translation>
    </message>
    <message>
        <source>检测中...</source>
        <translation>Testando...</translation>
    </message>
    <message>
        <source>工程名称：</source>
        <translation>Projeto:</translation>
    </message>
    <message>
        <source>当前阶段：</source>
        <translation>Etapa:</translation>
    </message>
    <message>
        <source>计时：</source>
        <translation>Tempo:</translation>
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
        <translation>Sair</translation>
    </message>
    <message>
        <source>编号  :</source>
        <translation>ID    :</translation>
    </message>
    <message>
        <source>畜别  :</source>
        <translation>Espécie:</translation>
    </message>
    <message>
        <source>您确定要取消检测!？取消将作废盘片！</source>
        <translation>Cancelar o teste? O disco será inutilizado!</translation>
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
        <translation>Voltar</translation>
    </message>
    <message>
        <source>串口打开失败，请重试</source>
        <translation>Falha ao abrir a porta, tente de novo</translation>
    </message>
</context>
<context>
    <name>CalibrateInfo</name>
    <message>
        <source>定标数据文件已损坏，其中的定标未被使用</source>
        <translation>O arquivo de calibração estava danificado: suas calibrações não são usadas.</translation>
    </message>
    <message>
        <source>定标数据文件已损坏，其中的定标未被使用；原文件保存为%1</source>
        <translation>O arquivo de calibração estava danificado: suas calibrações não são usadas; o arquivo danificado foi mantido como %1.</translation>
    </message>
</context>
<context>
    <name>CalibrationPagedDialog</name>
    <message>
        <source>返    回</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>没有相关记录！</source>
        <translation>Nenhum registo encontrado!</translation>
    </message>
</context>
<context>
    <name>CalibriteChangeDialog</name>
    <message>
        <source>返    回</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>保    存</source>
        <translation>Salvar</translation>
    </message>
    <message>
        <source>系数:</source>
        <translation>Fator:</translation>
    </message>
    <message>
        <source>如果修改定标系数，需要重新做质控检测!</source>
        <translation>Após alterar os fatores de calibração, faça um novo controle de qualidade!</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>Salvo</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Falha ao salvar</translation>
    </message>
</context>
<context>
    <name>ChamberInOutAgingDialog</name>
    <message>
        <source>进出仓</source>
        <translation>Gaveta</translation>
    </message>
    <message>
        <source>开始检测</source>
        <translation>Iniciar teste</translation>
    </message>
    <message>
        <source>进出仓状态</source>
        <translation>Estado da gaveta</translation>
    </message>
    <message>
        <source>&lt;div style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;&lt;p&gt;绿色：检测进行中&lt;/p&gt;&lt;p&gt;红色：未开始或正在停止&lt;/p&gt;&lt;p&gt;黄色：错误&lt;/p&gt;&lt;p&gt;&lt;b&gt;0201&lt;/b&gt; 出仓时芯片无法释放&lt;/p&gt;&lt;p&gt;&lt;b&gt;0202&lt;/b&gt; 出仓时仓门状态错误&lt;/p&gt;&lt;p&gt;&lt;b&gt;0203&lt;/b&gt; 进仓时仓门状态错误&lt;/p&gt;&lt;p&gt;&lt;b&gt;0204&lt;/b&gt; 进仓时芯片无法锁定&lt;/p&gt;&lt;p&gt;&lt;b&gt;0205&lt;/b&gt; 进仓前升降电机在上方且无法降下&lt;/p&gt;&lt;/div&gt;</source>
        <translation>&lt;div style=&quot;font-family:SimSun; font-size:12pt&quot;&gt;&lt;p&gt;Verde: teste em curso&lt;/p&gt;&lt;p&gt;Vermelho: não iniciado ou a parar&lt;/p&gt;&lt;p&gt;Amarelo: erro&lt;/p&gt;&lt;p&gt;&lt;b&gt;0201&lt;/b&gt; o painel não é libertado quando a gaveta sai&lt;/p&gt;&lt;p&gt;&lt;b&gt;0202&lt;/b&gt; estado da porta errado ao sair&lt;/p&gt;&lt;p&gt;&lt;b&gt;0203&lt;/b&gt; estado da porta errado ao entrar&lt;/p&gt;&lt;p&gt;&lt;b&gt;0204&lt;/b&gt; o painel não é bloqueado quando a gaveta entra&lt;/p&gt;&lt;p&gt;&lt;b&gt;0205&lt;/b&gt; o motor de elevação está em cima antes de entrar e não desce&lt;/p&gt;&lt;/div&gt;</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>停止检测</source>
        <translation>Parar teste</translation>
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
        <translation>Cancelando a análise, aguarde</translation>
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
        <translation>Referência</translation>
    </message>
    <message>
        <source>打    印</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>单    位</source>
        <translation>Unidade</translation>
    </message>
    <message>
        <source>项目语言</source>
        <translation>Idioma testes</translation>
    </message>
    <message>
        <source>备    注</source>
        <translation>Observação</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Voltar</translation>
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
        <translation>Analisando …</translation>
    </message>
    <message>
        <source>是否提交补盘申请？</source>
        <translation>Enviar o pedido de substituição do disco?</translation>
    </message>
    <message>
        <source>Please contact %1 or your local distributor to apply for a replacement panel.</source>
        <translation>Para pedir um disco de substituição contacte %1 ou o distribuidor local.</translation>
    </message>
    <message>
        <source>The instrument is not connected, so the request cannot be submitted. Please contact %1 to apply for a replacement panel, and set up the network under Settings - Communication to submit next time.</source>
        <translation>O instrumento não está ligado, o pedido não pode ser enviado. Contacte %1 para um disco de substituição e configure a rede em Definições - Comunicação.</translation>
    </message>
    <message>
        <source>提交中</source>
        <translation>A enviar</translation>
    </message>
    <message>
        <source>提交成功！</source>
        <translation>Envio concluído!</translation>
    </message>
    <message>
        <source>The request was not submitted. Please contact %1 or your local distributor to apply for a replacement panel.</source>
        <translation>O pedido não foi enviado. Para um disco de substituição contacte %1 ou o distribuidor local.</translation>
    </message>
    <message>
        <source>确定取消检测?确定后盘片将作废!</source>
        <translation>Cancelar a análise? O disco ficará inutilizado!</translation>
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
        <translation>Fechar</translation>
    </message>
    <message>
        <source>结果保存失败，请记录本次结果！</source>
        <translation>Falha ao guardar o resultado, anote o resultado!</translation>
    </message>
    <message>
        <source>演示用检测结果</source>
        <translation>Resultado de demonstração</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>生化检验报告单</source>
        <translation>Relatório de bioquímica</translation>
    </message>
    <message>
        <source>姓名: %1</source>
        <translation>Nome: %1</translation>
    </message>
    <message>
        <source>病历号: %1</source>
        <translation>ID do paciente: %1</translation>
    </message>
    <message>
        <source>性别: %1</source>
        <translation>Sexo: %1</translation>
    </message>
    <message>
        <source>年龄: %1</source>
        <translation>Idade: %1</translation>
    </message>
    <message>
        <source>科室:   %1</source>
        <translation>Serviço:   %1</translation>
    </message>
    <message>
        <source>病区: %1</source>
        <translation>Tipo paciente: %1</translation>
    </message>
    <message>
        <source>样本类型: %1</source>
        <translation>Tipo de amostra: %1</translation>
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
        <translation>Teste</translation>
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
        <translation>Referência</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unidade</translation>
    </message>
    <message>
        <source>请重新采集样本检测</source>
        <translation>Colha nova amostra e repita o teste</translation>
    </message>
    <message>
        <source>请复测样本</source>
        <translation>Repita o teste da amostra</translation>
    </message>
    <message>
        <source>样本异常，检测结果仅供参考，建议重新采样检测</source>
        <translation>Amostra anormal, resultados apenas para referência, teste nova amostra</translation>
    </message>
    <message>
        <source>请重复检测该样本一次</source>
        <translation>Repita uma vez o teste desta amostra</translation>
    </message>
    <message>
        <source>报告时间: %1</source>
        <translation>Hora do relatório: %1</translation>
    </message>
    <message>
        <source>检验医师: </source>
        <translation>Analisado por: </translation>
    </message>
    <message>
        <source>审核医师: </source>
        <translation>Revisto por: </translation>
    </message>
    <message>
        <source>本次检验结果仅对该样本负责</source>
        <translation>Os resultados referem-se apenas a esta amostra</translation>
    </message>
    <message>
        <source>出舱中...</source>
        <translation>A abrir a gaveta…</translation>
    </message>
    <message>
        <source>请取出盘片并关闭舱门</source>
        <translation>Retire o disco e feche a gaveta</translation>
    </message>
    <message>
        <source>进舱中...</source>
        <translation>A fechar a gaveta…</translation>
    </message>
    <message>
        <source>请联系官微《拓维泽客户服务中心》</source>
        <translation>请联系官微《拓维泽客户服务中心》</translation>
    </message>
    <message>
        <source>请联系当地经销商或%1</source>
        <translation>Contacte o distribuidor local ou %1</translation>
    </message>
    <message>
        <source>故障码：%1</source>
        <translation>Código de erro: %1</translation>
    </message>
    <message>
        <source>危急值无法读取，请人工核对：%1</source>
        <translation>Valores críticos ilegíveis, verifique manualmente: %1</translation>
    </message>
    <message>
        <source>软件运行异常，请重启仪器再用于样本检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>Erro de software. Reinicie o analisador antes de testar. Se o erro se repetir, pare e contacte o distribuidor local ou %1.</translation>
    </message>
    <message>
        <source>试剂盘异常，请更换试剂盘检测。如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>Erro do disco, use um disco novo. Se o erro se repetir, pare e contacte o distribuidor local ou %1.</translation>
    </message>
    <message>
        <source>0206  电机转速异常，请重启仪器再用于样本检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>0206  Velocidade do motor anormal. Reinicie o analisador. Se o erro se repetir, pare e contacte o distribuidor local ou %1.</translation>
    </message>
    <message>
        <source>0214  光学窗口脏污，请重启仪器再用于样本检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>0214  Janela ótica suja. Reinicie o analisador. Se o erro se repetir, pare e contacte o distribuidor local ou %1.</translation>
    </message>
    <message>
        <source>02081  血样加样量不足或样本中小凝块堵塞流道。请更换试剂盘并加入足量合格抗凝样本检测。</source>
        <translation>02081  Amostra insuficiente ou coágulo no canal. Use um disco novo com amostra anticoagulada suficiente.</translation>
    </message>
    <message>
        <source>02082  样本与稀释液加反。请更换试剂盘，正确加样后检测。</source>
        <translation>02082  Amostra e diluente trocados. Use um disco novo e carregue-o corretamente.</translation>
    </message>
    <message>
        <source>0209  稀释液加样不足。请查看加样枪并确保吸头插紧，更换试剂盘并加入足量稀释液进行检测。</source>
        <translation>0209  Diluente insuficiente. Verifique a pipeta e a ponteira, use um disco novo com diluente suficiente.</translation>
    </message>
    <message>
        <source>0236  光源故障，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>0236  Falha da fonte de luz. Se o erro se repetir, pare e contacte o distribuidor local ou %1.</translation>
    </message>
    <message>
        <source>0231  样本严重溶血，请重新采血后检测。</source>
        <translation>0231  Hemólise grave, colha nova amostra e repita.</translation>
    </message>
    <message>
        <source>0232  样本脂血程度较高，可以高速离心处理样本后吸取脂层以下合格的血浆复测，勿稀释样本。如重复报错，请选用其他方式检测。</source>
        <translation>0232  Lipemia elevada. Centrifugue e repita com o plasma abaixo da camada lipídica, não dilua. Se repetir, use outro método.</translation>
    </message>
    <message>
        <source>0235  全血样本可能凝血或者血容积过高堵塞流道，建议离心成血清或者血浆进行检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>0235  Sangue total coagulado ou hematócrito alto. Centrifugue para soro ou plasma. Se repetir, contacte o distribuidor ou %1.</translation>
    </message>
    <message>
        <source>试剂盘异常，请更换试剂盘检测。请确认试剂盘是否存在超温运输或超温储存（超过2-8℃）的情况。如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>Erro do disco, use um disco novo. Verifique a conservação a 2-8 °C. Se repetir, contacte o distribuidor ou %1.</translation>
    </message>
    <message>
        <source>稀释液加量过多，请注意稀释液加样量并重新检测，若重复出现，请中断检测并联系当地经销商或%1。</source>
        <translation>Diluente em excesso. Verifique o volume e repita. Se repetir, contacte o distribuidor ou %1.</translation>
    </message>
    <message>
        <source>0237  样本异常会影响血氨检测。如为严重黄疸样本，可将血浆样本稀释一倍后复测。（不可使用全血样本直接稀释）</source>
        <translation>0237  A amostra afeta a amónia. Dilua 1:1 o plasma muito ictérico e repita (nunca diluir sangue total).</translation>
    </message>
    <message>
        <source>软件运行异常，设备进舱后会自动重启，请重启后再试。</source>
        <translation>软件运行异常，设备进舱后会自动重启，请重启后再试。</translation>
    </message>
    <message>
        <source>报告时间：%1</source>
        <translation>Hora do relatório: %1</translation>
    </message>
    <message>
        <source>岁</source>
        <translation>anos</translation>
    </message>
    <message>
        <source>天</source>
        <translation>dias</translation>
    </message>
    <message>
        <source>月</source>
        <translation>meses</translation>
    </message>
    <message>
        <source>男</source>
        <translation>Masculino</translation>
    </message>
    <message>
        <source>女</source>
        <translation>Feminino</translation>
    </message>
    <message>
        <source>黄疸</source>
        <translation>icterícia</translation>
    </message>
    <message>
        <source>溶血</source>
        <translation>hemólise</translation>
    </message>
    <message>
        <source>脂血</source>
        <translation>lipemia</translation>
    </message>
    <message>
        <source>请清洁风扇过滤网</source>
        <translation>Limpe o filtro do ventilador</translation>
    </message>
    <message>
        <source>未输入年龄，默认成人参考范围。</source>
        <translation>Idade não indicada; valores de adulto.</translation>
    </message>
    <message>
        <source>样本异常会影响血氨检测。如为严重黄疸样本，可将血浆样本稀释一倍后复测。（不可使用全血样本直接稀释）</source>
        <translation>A amostra afeta a amónia. Dilua 1:1 o plasma muito ictérico e repita (nunca diluir sangue total).</translation>
    </message>
    <message>
        <source>姓       名：%1</source>
        <translation>Nome: %1</translation>
    </message>
    <message>
        <source>病  历  号：%1</source>
        <translation>ID do paciente: %1</translation>
    </message>
    <message>
        <source>性       别：%1</source>
        <translation>Sexo: %1</translation>
    </message>
    <message>
        <source>年       龄：%1</source>
        <translation>Idade: %1</translation>
    </message>
    <message>
        <source>科       室：%1</source>
        <translation>Serviço: %1</translation>
    </message>
    <message>
        <source>病       区：%1</source>
        <translation>Tipo paciente: %1</translation>
    </message>
    <message>
        <source>样本类型：%1</source>
        <translation>Tipo de amostra: %1</translation>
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
        <translation>Unidade</translation>
    </message>
    <message>
        <source>送检时间：</source>
        <translation>Enviado: </translation>
    </message>
    <message>
        <source>检验时间：%1</source>
        <translation>Análise: %1</translation>
    </message>
    <message>
        <source>打印时间：%1</source>
        <translation>Impressão: %1</translation>
    </message>
    <message>
        <source>送 检 者：</source>
        <translation>Enviado por: </translation>
    </message>
    <message>
        <source>检 验 者：</source>
        <translation>Analisado por: </translation>
    </message>
    <message>
        <source>审 核 者：</source>
        <translation>Revisto por: </translation>
    </message>
    <message>
        <source>备    注：%1</source>
        <translation>Observação: %1</translation>
    </message>
    <message>
        <source>注：本次检验结果仅对该样本负责</source>
        <translation>Nota: os resultados referem-se apenas a esta amostra</translation>
    </message>
    <message>
        <source>质控检验报告单</source>
        <translation>Relatório de controlo</translation>
    </message>
    <message>
        <source>质控批号: %1</source>
        <translation>Lote de controlo: %1</translation>
    </message>
    <message>
        <source>备    注：</source>
        <translation>Observação: </translation>
    </message>
    <message>
        <source>是否打印结果报告？</source>
        <translation>Imprimir o relatório?</translation>
    </message>
    <message>
        <source>没有连接打印机!</source>
        <translation>Nenhuma impressora ligada!</translation>
    </message>
    <message>
        <source>打印失败，请检查打印机!</source>
        <translation>Falha na impressão, verifique a impressora!</translation>
    </message>
    <message>
        <source>打印中</source>
        <translation>A imprimir</translation>
    </message>
    <message>
        <source>      &#x3000;        生化检验报告单</source>
        <translation>      Relatório de bioquímica</translation>
    </message>
    <message>
        <source>科室: %1</source>
        <translation>Serviço: %1</translation>
    </message>
    <message>
        <source>盘片批号: %1-</source>
        <translation>Lote: %1-</translation>
    </message>
    <message>
        <source>检验项目       检验结果  提示  参考范围   单位</source>
        <translation>Teste          Resultado Sinal Ref.       Unid.</translation>
    </message>
    <message>
        <source>样本异常,检测结果仅供参考,建议重新采样检测</source>
        <translation>Amostra anormal, resultados apenas para referência, teste nova amostra</translation>
    </message>
    <message>
        <source>检验项目           检验结果            单位</source>
        <translation>Teste              Resultado           Unid.</translation>
    </message>
    <message>
        <source>请确认是否使用了EDTA采血管？</source>
        <translation>Foram usados tubos com EDTA?</translation>
    </message>
    <message>
        <source>请使用肝素锂采血管</source>
        <translation>Use tubos com heparina de lítio</translation>
    </message>
    <message>
        <source>请确认是否使用了生理盐水？</source>
        <translation>Foi usado soro fisiológico?</translation>
    </message>
    <message>
        <source>请使用灭菌注射用水</source>
        <translation>Use água estéril para injetáveis</translation>
    </message>
    <message>
        <source>稀释液可能存在问题</source>
        <translation>Possível problema no diluente</translation>
    </message>
    <message>
        <source>请使用合格的灭菌注射用水</source>
        <translation>Use água estéril adequada para injetáveis</translation>
    </message>
</context>
<context>
    <name>CheckStart</name>
    <message>
        <source>当前硬件版本1不是最新版，为不影响使用，请前往“系统设置”→“设备信息”完成硬件1升级。</source>
        <translation>O hardware 1 não está atualizado. Atualize em «Definições» → «Info do aparelho»</translation>
    </message>
    <message>
        <source>纸已用完，请更换打印纸</source>
        <translation>Sem papel, substitua o rolo</translation>
    </message>
    <message>
        <source>扫描器异常。外置扫描器请重新插拔扫描器，内置扫描器请重启设备；</source>
        <translation>Falha do leitor. Volte a ligar o leitor externo; com o leitor integrado, reinicie o aparelho</translation>
    </message>
    <message>
        <source>故障码：0302</source>
        <translation>Código de erro: 0302</translation>
    </message>
    <message>
        <source>存储空间已满，检测结果无法保存，请联系售后服务</source>
        <translation>Sem espaço no armazenamento: os resultados não podem ser guardados. Contacte a assistência.</translation>
    </message>
    <message>
        <source>安装目录无法写入，检测结果无法保存，请联系售后服务</source>
        <translation>A pasta de instalação não pode ser escrita: os resultados não podem ser guardados. Contacte a assistência.</translation>
    </message>
    <message>
        <source>数据库已损坏，检测结果无法保存，请联系售后服务</source>
        <translation>A base de dados está danificada: os resultados não podem ser guardados. Contacte a assistência.</translation>
    </message>
    <message>
        <source>设置文件已损坏，已恢复上次保存的设置</source>
        <translation>O ficheiro de definições estava danificado: foram repostas as últimas definições guardadas.</translation>
    </message>
    <message>
        <source>设置文件已损坏，以下设置已恢复默认值：%1</source>
        <translation>O ficheiro de definições estava danificado: estas definições voltaram aos valores predefinidos: %1</translation>
    </message>
</context>
<context>
    <name>ChkTypeSelectDialog</name>
    <message>
        <source>请选择要修改的试剂盒类型:</source>
        <translation>Escolha o tipo de disco:</translation>
    </message>
</context>
<context>
    <name>ConsoleMaintenance</name>
    <message>
        <source>请插入U盘</source>
        <translation>Insira o disco USB</translation>
    </message>
    <message>
        <source>复制失败</source>
        <translation>Falha na cópia</translation>
    </message>
    <message>
        <source>复制成功</source>
        <translation>Copiado com sucesso</translation>
    </message>
    <message>
        <source>删除失败!</source>
        <translation>Falha ao apagar!</translation>
    </message>
    <message>
        <source>删除成功!</source>
        <translation>Apagado!</translation>
    </message>
    <message>
        <source>切换失败!</source>
        <translation>Falha na troca!</translation>
    </message>
    <message>
        <source>切换成功!</source>
        <translation>Trocado!</translation>
    </message>
</context>
<context>
    <name>CriticalValueDialog</name>
    <message>
        <source>项目名称</source>
        <translation>Teste</translation>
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
        <translation>Unidade</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>新    增</source>
        <translation>Novo</translation>
    </message>
    <message>
        <source>删    除</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>保    存</source>
        <translation>Salvar</translation>
    </message>
    <message>
        <source>项目名称不能为空，请确认后重试！第%1行</source>
        <translation>Linha %1: escolha o teste!</translation>
    </message>
    <message>
        <source>项目重复：%1（第%2页第%3行，第%4页第%5行）</source>
        <translation>%1 duas vezes: pág. %2 linha %3, pág. %4 linha %5</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Falha ao salvar</translation>
    </message>
    <message>
        <source>确认删除当前行</source>
        <translation>Excluir a linha atual?</translation>
    </message>
</context>
<context>
    <name>DatabaseDialog</name>
    <message>
        <source>返    回</source>
        <translation>Voltar</translation>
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
        <translation>Insira o disco USB</translation>
    </message>
    <message>
        <source>文件已经存在，是否替换现有文件</source>
        <translation>O ficheiro existe. Substituir?</translation>
    </message>
    <message>
        <source>保存中</source>
        <translation>A guardar</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>Guardado</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Falha ao guardar!</translation>
    </message>
    <message>
        <source>确定删除?删除后无法恢复!</source>
        <translation>Eliminar? Não será recuperável!</translation>
    </message>
    <message>
        <source>设备将会重启</source>
        <translation>O aparelho vai reiniciar</translation>
    </message>
    <message>
        <source>删除成功</source>
        <translation>Eliminado</translation>
    </message>
    <message>
        <source>删除失败</source>
        <translation>Falha ao eliminar</translation>
    </message>
</context>
<context>
    <name>DateTimeSelectDialog</name>
    <message>
        <source>开始时间:</source>
        <translation>Início:</translation>
    </message>
    <message>
        <source>结束时间:</source>
        <translation>Fim:</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>查    询</source>
        <translation>Pesquisar</translation>
    </message>
</context>
<context>
    <name>DateTimeSetDialog</name>
    <message>
        <source>日期:</source>
        <translation>Data:</translation>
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
        <translation>Salvar</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>日期或时间设置失败，请检查后重试!</source>
        <translation>Data ou hora não definidas, verifique e tente de novo!</translation>
    </message>
    <message>
        <source>保存成功!</source>
        <translation>Salvo!</translation>
    </message>
    <message>
        <source>系统日期及时间异常，请调整至当前日期、时间。</source>
        <translation>Data e hora do sistema erradas, defina a data e hora atuais.</translation>
    </message>
    <message>
        <source>自动同步</source>
        <translation>Sincr. auto</translation>
    </message>
    <message>
        <source>时间已设置，但未能写入电池时钟，重启后可能需要重新设置!</source>
        <translation>Hora definida, mas o relógio da bateria não pôde ser gravado; pode ser necessário defini-la novamente após reiniciar!</translation>
    </message>
</context>
<context>
    <name>DebugAgingDialog</name>
    <message>
        <source>电机老化</source>
        <translation>Envelhecimento do motor</translation>
    </message>
    <message>
        <source>进出舱老化</source>
        <translation>Envelhecimento da gaveta</translation>
    </message>
    <message>
        <source>曝光老化</source>
        <translation>Envelhecimento de exposição</translation>
    </message>
    <message>
        <source>下位机重启</source>
        <translation>Reinício da placa</translation>
    </message>
    <message>
        <source>SPI老化</source>
        <translation>Envelhecimento SPI</translation>
    </message>
    <message>
        <source>整体老化</source>
        <translation>Envelhecimento completo</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Voltar</translation>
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
        <translation>Imagem</translation>
    </message>
    <message>
        <source>性能检测</source>
        <translation>Testes</translation>
    </message>
    <message>
        <source>暗电流</source>
        <translation>Escuro</translation>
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
        <translation>Serviço</translation>
    </message>
    <message>
        <source>请输入“062”</source>
        <translation>Digite &quot;062&quot;</translation>
    </message>
    <message>
        <source>警告！该命令很危险</source>
        <translation>Atenção! Comando perigoso</translation>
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
        <translation>Horário</translation>
    </message>
    <message>
        <source>反转</source>
        <translation>Anti-h.</translation>
    </message>
    <message>
        <source>力矩设置</source>
        <translation>Torque</translation>
    </message>
    <message>
        <source>温度控制</source>
        <translation>Temperatura</translation>
    </message>
    <message>
        <source>调温</source>
        <translation>Definir</translation>
    </message>
    <message>
        <source>停止加热</source>
        <translation>Aquec. off</translation>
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
        <translation>Corrente IR</translation>
    </message>
    <message>
        <source>DA调试：</source>
        <translation>Níveis DA:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>定位数据</source>
        <translation>Posição</translation>
    </message>
    <message>
        <source>读取定位</source>
        <translation>Ler</translation>
    </message>
    <message>
        <source>零点</source>
        <translation>Zero</translation>
    </message>
    <message>
        <source>非零</source>
        <translation>Não zero</translation>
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
        <translation>Coletar</translation>
    </message>
    <message>
        <source>获取数据</source>
        <translation>Dados</translation>
    </message>
    <message>
        <source>多路开关调试：</source>
        <translation>Multiplexador:</translation>
    </message>
    <message>
        <source>曝光控制</source>
        <translation>Exposição</translation>
    </message>
    <message>
        <source>定位曝光</source>
        <translation>Posicionada</translation>
    </message>
    <message>
        <source>强制曝光</source>
        <translation>Forçada</translation>
    </message>
    <message>
        <source>延时</source>
        <translation>Atraso</translation>
    </message>
    <message>
        <source>孔位</source>
        <translation>Poço</translation>
    </message>
    <message>
        <source>次数</source>
        <translation>Vezes</translation>
    </message>
    <message>
        <source>杂散光</source>
        <translation>Luz difusa</translation>
    </message>
    <message>
        <source>线性范围</source>
        <translation>Linearidade</translation>
    </message>
    <message>
        <source>准确度</source>
        <translation>Exatidão</translation>
    </message>
    <message>
        <source>稳定性</source>
        <translation>Estabilidade</translation>
    </message>
    <message>
        <source>重复性</source>
        <translation>Repetibilidade</translation>
    </message>
    <message>
        <source>温度波动</source>
        <translation>Temperatura</translation>
    </message>
    <message>
        <source>串口测试</source>
        <translation>Teste serial</translation>
    </message>
    <message>
        <source>网口测试</source>
        <translation>Teste rede</translation>
    </message>
    <message>
        <source>MAC设置</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>机器编号</source>
        <translation>ID aparelho</translation>
    </message>
    <message>
        <source>自动调试</source>
        <translation>Auto ajuste</translation>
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
        <translation>Poço teste</translation>
    </message>
    <message>
        <source>对比孔</source>
        <translation>Poço ref.</translation>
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
        <translation>Água pura</translation>
    </message>
    <message>
        <source>试剂</source>
        <translation>Reagente</translation>
    </message>
    <message>
        <source>吸光度线性范围</source>
        <translation>Linearidade</translation>
    </message>
    <message>
        <source>间隔时间</source>
        <translation>Intervalo</translation>
    </message>
    <message>
        <source>测试次数</source>
        <translation>Testes</translation>
    </message>
    <message>
        <source>吸光度准确度</source>
        <translation>Exatidão</translation>
    </message>
    <message>
        <source>十次开始检测</source>
        <translation>Dez testes</translation>
    </message>
    <message>
        <source>单次开始检测</source>
        <translation>Um teste</translation>
    </message>
    <message>
        <source>稳定性2</source>
        <translation>Estabilid. 2</translation>
    </message>
    <message>
        <source>吸光度重复性</source>
        <translation>Repetibilidade</translation>
    </message>
    <message>
        <source>温度测试</source>
        <translation>Teste temp.</translation>
    </message>
    <message>
        <source>声音测试</source>
        <translation>Teste som</translation>
    </message>
    <message>
        <source>数据发送</source>
        <translation>Enviados</translation>
    </message>
    <message>
        <source>数据接收</source>
        <translation>Recebidos</translation>
    </message>
    <message>
        <source>设置机器编号</source>
        <translation>ID do aparelho</translation>
    </message>
    <message>
        <source>设置编号</source>
        <translation>Definir ID</translation>
    </message>
    <message>
        <source>设置蓝牙名称</source>
        <translation>Nome Bluetooth</translation>
    </message>
    <message>
        <source>测试</source>
        <translation>Testar</translation>
    </message>
    <message>
        <source>保存配置</source>
        <translation>Salvar</translation>
    </message>
    <message>
        <source>通道1暗电流</source>
        <translation>Escuro can. 1</translation>
    </message>
    <message>
        <source>通道2暗电流</source>
        <translation>Escuro can. 2</translation>
    </message>
    <message>
        <source>采集值</source>
        <translation>Lido</translation>
    </message>
    <message>
        <source>默认值</source>
        <translation>Padrão</translation>
    </message>
    <message>
        <source>绝对差</source>
        <translation>Dif.</translation>
    </message>
    <message>
        <source>+12V电源阈值</source>
        <translation>Limite +12V</translation>
    </message>
    <message>
        <source>-12V电源阈值</source>
        <translation>Limite -12V</translation>
    </message>
    <message>
        <source>IR阈值</source>
        <translation>Limite IR</translation>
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
        <translation>Suporte</translation>
    </message>
    <message>
        <source>进舱</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>出舱</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>中止检测</source>
        <translation>Parar teste</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>设置失败</source>
        <translation>Falhou</translation>
    </message>
    <message>
        <source>设置成功
编号为: %1</source>
        <translation>Feito
ID: %1</translation>
    </message>
    <message>
        <source>设置成功</source>
        <translation>Feito</translation>
    </message>
    <message>
        <source>MAC地址一致</source>
        <translation>MAC iguais</translation>
    </message>
    <message>
        <source>MAC地址不一致</source>
        <translation>MAC diferentes</translation>
    </message>
    <message>
        <source>网口测试通过！</source>
        <translation>Rede OK!</translation>
    </message>
    <message>
        <source>网口测试未通过！</source>
        <translation>Falha de rede!</translation>
    </message>
    <message>
        <source>串口测试未通过！</source>
        <translation>Falha serial!</translation>
    </message>
    <message>
        <source>串口测试通过！</source>
        <translation>Serial OK!</translation>
    </message>
    <message>
        <source>无盘片!</source>
        <translation>Sem disco!</translation>
    </message>
    <message>
        <source>校正成功</source>
        <translation>Ajustado</translation>
    </message>
    <message>
        <source>校正失败</source>
        <translation>Ajuste falhou</translation>
    </message>
    <message>
        <source>定位曝光条件不满足</source>
        <translation>Condições de exposição posicionada não cumpridas</translation>
    </message>
    <message>
        <source>没有定位数据</source>
        <translation>Sem dados de posicionamento</translation>
    </message>
    <message>
        <source>放入盘片，并关闭舱门</source>
        <translation>Insira um disco e feche a gaveta</translation>
    </message>
    <message>
        <source>无盘片</source>
        <translation>Sem disco</translation>
    </message>
    <message>
        <source>转速未稳定在1200</source>
        <translation>Velocidade não estabilizou em 1200</translation>
    </message>
    <message>
        <source>IR电流调节超限</source>
        <translation>Nível IR fora da faixa de ajuste</translation>
    </message>
    <message>
        <source>零点，非零点不能满足条件</source>
        <translation>Pontos zero e não zero não cumprem a condição</translation>
    </message>
    <message>
        <source>未采集到数据</source>
        <translation>Nenhum dado coletado</translation>
    </message>
    <message>
        <source>延时初始值加200后不满足条件</source>
        <translation>Condição não cumprida no atraso inicial + 200</translation>
    </message>
    <message>
        <source>延时超限</source>
        <translation>Atraso fora do limite</translation>
    </message>
    <message>
        <source>延时起始值</source>
        <translation>Atraso inicial</translation>
    </message>
    <message>
        <source>延时终止值</source>
        <translation>Atraso final</translation>
    </message>
    <message>
        <source>延时值</source>
        <translation>Atraso</translation>
    </message>
    <message>
        <source>结果:</source>
        <translation>Resultado:</translation>
    </message>
    <message>
        <source>当前第</source>
        <translation>Ponto</translation>
    </message>
    <message>
        <source>次</source>
        <translation>atual</translation>
    </message>
    <message>
        <source>吸光度结果</source>
        <translation>Absorbância</translation>
    </message>
    <message>
        <source>相对偏差</source>
        <translation>Desvio rel.</translation>
    </message>
    <message>
        <source>已测试次数：</source>
        <translation>Testes:</translation>
    </message>
    <message>
        <source>十次曝光</source>
        <translation>Dez flashes</translation>
    </message>
    <message>
        <source>单次曝光</source>
        <translation>Flash único</translation>
    </message>
    <message>
        <source>确定仓门已进仓或者请选择比色皿</source>
        <translation>Feche a gaveta ou escolha a cubeta</translation>
    </message>
    <message>
        <source>请选择当前检测次数</source>
        <translation>Escolha o ponto atual</translation>
    </message>
    <message>
        <source>线性范围少于4个点</source>
        <translation>Faixa linear com menos de 4 pontos</translation>
    </message>
    <message>
        <source>十次</source>
        <translation>Dez </translation>
    </message>
    <message>
        <source>单次</source>
        <translation>Único </translation>
    </message>
    <message>
        <source>请更换比色皿</source>
        <translation>Troque a cubeta</translation>
    </message>
    <message>
        <source>保存失败!</source>
        <translation>Falha ao guardar!</translation>
    </message>
</context>
<context>
    <name>DeviceInfoDialog</name>
    <message>
        <source>返    回</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>更新软件</source>
        <translation>Atualizar</translation>
    </message>
    <message>
        <source>更新硬件1</source>
        <translation>Atualizar</translation>
    </message>
    <message>
        <source>更新硬件2</source>
        <translation>Atualizar</translation>
    </message>
    <message>
        <source>上传</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>《隐私政策》</source>
        <translation>Privacidade</translation>
    </message>
    <message>
        <source>设备编号：</source>
        <translation>N.º de série:</translation>
    </message>
    <message>
        <source>软件版本：</source>
        <translation>Versão do software:</translation>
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
        <translation>Registo:</translation>
    </message>
    <message>
        <source>服务器上次同步时间:%1</source>
        <translation>Última sincronização: %1</translation>
    </message>
    <message>
        <source>请等待</source>
        <translation>Aguarde</translation>
    </message>
    <message>
        <source>请到通信界面配置网络连接</source>
        <translation>Configure a rede em Comunicação</translation>
    </message>
    <message>
        <source>升级文件未下载完，请稍后升级</source>
        <translation>A atualização ainda está a transferir. Atualize mais tarde</translation>
    </message>
    <message>
        <source>已经是最新程序!</source>
        <translation>Já é a versão mais recente!</translation>
    </message>
    <message>
        <source>网络断开，请重新连接网络</source>
        <translation>Rede desligada. Volte a ligar</translation>
    </message>
    <message>
        <source>发现新版本,请更新</source>
        <translation>Nova versão disponível, atualize</translation>
    </message>
    <message>
        <source>更新成功!</source>
        <translation>Atualizado!</translation>
    </message>
    <message>
        <source>更新失败!</source>
        <translation>Falha na atualização!</translation>
    </message>
    <message>
        <source>正在压缩</source>
        <translation>A comprimir</translation>
    </message>
    <message>
        <source>正在上传</source>
        <translation>A enviar</translation>
    </message>
    <message>
        <source>上传失败!</source>
        <translation>Falha no envio!</translation>
    </message>
    <message>
        <source>上传成功!</source>
        <translation>Envio concluído!</translation>
    </message>
    <message>
        <source>上传超时!</source>
        <translation>Tempo de envio esgotado!</translation>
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
        <translation>OK</translation>
    </message>
    <message>
        <source>温馨提示</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>您已开机超过24小时,设备将在倒计时结束后自动重启。如不想重启，请及时点击取消</source>
        <translation>O aparelho está ligado há mais de 24 horas e reinicia no fim da contagem. Prima Cancelar para o evitar</translation>
    </message>
    <message>
        <source>倒计时:%1</source>
        <translation>Contagem:%1</translation>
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
        <translation>Disco expirado, substitua-o</translation>
    </message>
    <message>
        <source>故障码：0212</source>
        <translation>Código de erro: 0212</translation>
    </message>
    <message>
        <source>当前软件版本不是最新版，为不影响使用，请前往“系统设置”→“设备信息”完成软件升级。</source>
        <translation>Novo software disponível. Atualize em Definições - Analisador - Atualização.</translation>
    </message>
    <message>
        <source>演示二维码无法使用，请重新扫描</source>
        <translation>Código demo indisponível, leia de novo</translation>
    </message>
    <message>
        <source>请扫描铝箔袋上二维码</source>
        <translation>Leia o código QR da bolsa</translation>
    </message>
    <message>
        <source>数据库无法读取,无法确认盘片是否使用过</source>
        <translation>Base de dados ilegível; não é possível confirmar se o disco foi usado</translation>
    </message>
    <message>
        <source>盘片二维码已使用过,请勿重复扫描</source>
        <translation>Código QR já utilizado</translation>
    </message>
    <message>
        <source>二维码信息有误,请重新扫描</source>
        <translation>Erro no código QR, leia de novo</translation>
    </message>
    <message>
        <source>确认复测：</source>
        <translation>Confirmar repetição: </translation>
    </message>
    <message>
        <source>确定检测：</source>
        <translation>Disco de reagente: </translation>
    </message>
    <message>
        <source>全血</source>
        <translation>Sangue Total</translation>
    </message>
    <message>
        <source>建议使用抗凝血浆、血清
溶血样本可能导致异常结果</source>
        <translation>Recomenda-se soro ou plasma
Amostras hemolisadas alteram resultados</translation>
    </message>
    <message>
        <source>建议使用肝素锂抗凝管采血
采血后立即检测
无需添加稀释液
请勿使用溶血样本</source>
        <translation>Tubos com heparina de lítio
Testar logo após a colheita
Sem diluente
Sem amostras hemolisadas</translation>
    </message>
    <message>
        <source>综合生化检测盘</source>
        <translation>Disco abrangente</translation>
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
        <translation>Disco hepato-renal</translation>
    </message>
    <message>
        <source>演示套装</source>
        <translation>Kit de demonstração</translation>
    </message>
    <message>
        <source>电解质检测盘</source>
        <translation>Disco de eletrólitos</translation>
    </message>
    <message>
        <source>心肌酶检测盘</source>
        <translation>Disco de enzimas cardíacas</translation>
    </message>
    <message>
        <source>糖脂检测盘</source>
        <translation>Disco glicose-lípidos</translation>
    </message>
    <message>
        <source>急诊检测盘</source>
        <translation>Disco de urgência</translation>
    </message>
    <message>
        <source>心肌酶糖脂检测盘</source>
        <translation>Disco cardíaco glicose-lípidos</translation>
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
        <translation>Disco de eletrólitos liofilizado</translation>
    </message>
    <message>
        <source>冻干急诊检测盘</source>
        <translation>Disco de urgência liofilizado</translation>
    </message>
    <message>
        <source>心血管风险检测盘</source>
        <translation>Disco de risco cardiovascular</translation>
    </message>
    <message>
        <source>冻干心血管风险检测盘</source>
        <translation>Disco de risco cardiovascular liofilizado</translation>
    </message>
    <message>
        <source>综合生化20项检测盘</source>
        <translation>Disco abrangente 20</translation>
    </message>
    <message>
        <source>冻干糖脂检测盘</source>
        <translation>Disco glicose-lípidos liofilizado</translation>
    </message>
    <message>
        <source>冻干综合生化检测盘</source>
        <translation>Disco abrangente liofilizado</translation>
    </message>
    <message>
        <source>冻干肝肾功能检测盘</source>
        <translation>Disco hepato-renal liofilizado</translation>
    </message>
    <message>
        <source>痛风检测盘</source>
        <translation>Disco de gota</translation>
    </message>
    <message>
        <source>体检检测盘</source>
        <translation>Disco de check-up</translation>
    </message>
    <message>
        <source>胰腺检测盘</source>
        <translation>Disco pancreático</translation>
    </message>
    <message>
        <source>血氨检测盘</source>
        <translation>Disco de amónia</translation>
    </message>
    <message>
        <source>术前检测盘</source>
        <translation>Disco pré-operatório</translation>
    </message>
    <message>
        <source>肝胆检测盘</source>
        <translation>Disco hepatobiliar</translation>
    </message>
    <message>
        <source>仪器日期有误，请先设置日期和时间</source>
        <translation>A data do instrumento está incorreta. Defina primeiro a data e a hora.</translation>
    </message>
</context>
<context>
    <name>EnglishTavrinPinyin</name>
    <message>
        <source>空格</source>
        <translation>Espaço</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Apagar</translation>
    </message>
    <message>
        <source>小写</source>
        <translation>Minúsc.</translation>
    </message>
    <message>
        <source>大写</source>
        <translation>Maiúsc.</translation>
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
        <translation>Masculino</translation>
    </message>
    <message>
        <source>女性</source>
        <translation>Feminino</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>Outro</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>删    除</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>病历号</source>
        <translation>ID do paciente</translation>
    </message>
    <message>
        <source>姓名</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>性别</source>
        <translation>Sexo</translation>
    </message>
    <message>
        <source>出生日期</source>
        <translation>Data nasc.</translation>
    </message>
    <message>
        <source>科室</source>
        <translation>Serviço</translation>
    </message>
    <message>
        <source>病区</source>
        <translation>Tipo paciente</translation>
    </message>
    <message>
        <source>全血</source>
        <translation>Sangue Total</translation>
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
        <translation>Seguinte</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Voltar</translation>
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
        <translation>Seguinte</translation>
    </message>
    <message>
        <source>确定取消检测?确定后盘片将作废!</source>
        <translation>Cancelar a análise? O disco ficará inutilizado!</translation>
    </message>
    <message>
        <source>请输入批号:</source>
        <translation>Introduza o número do lote:</translation>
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
        <translation>Voltar</translation>
    </message>
    <message>
        <source>修改密码</source>
        <translation>Alterar
senha</translation>
    </message>
    <message>
        <source>请输入密码:</source>
        <translation>Digite a senha:</translation>
    </message>
    <message>
        <source>密码错误</source>
        <translation>Senha incorreta</translation>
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
        <translation>Analisar</translation>
    </message>
    <message>
        <source>质控检测</source>
        <translation>Controlo</translation>
    </message>
    <message>
        <source>结果查询</source>
        <translation>Resultados</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>Definições</translation>
    </message>
    <message>
        <source>账户</source>
        <translation>Conta</translation>
    </message>
    <message>
        <source>：</source>
        <translation>:</translation>
    </message>
    <message>
        <source>是否退出程序并关机？</source>
        <translation>Sair e desligar?</translation>
    </message>
    <message>
        <source>软件发现新版本,请更新</source>
        <translation>Nova versão de software, atualize</translation>
    </message>
    <message>
        <source>硬件1发现新版本,请更新</source>
        <translation>Nova versão do hardware 1, atualize</translation>
    </message>
    <message>
        <source>硬件2发现新版本,请更新</source>
        <translation>Nova versão do hardware 2, atualize</translation>
    </message>
    <message>
        <source>发现新版本,请更新</source>
        <translation>: nova versão disponível, atualize</translation>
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
        <translation>Aguarde</translation>
    </message>
    <message>
        <source>更新成功!</source>
        <translation>Atualizado!</translation>
    </message>
    <message>
        <source>更新失败!</source>
        <translation>Falha na atualização!</translation>
    </message>
    <message>
        <source>全血</source>
        <translation>Sangue Total</translation>
    </message>
    <message>
        <source>确认进行质控检测？</source>
        <translation>Executar o controlo de qualidade?</translation>
    </message>
    <message>
        <source>如做生化检测请返回主界面</source>
        <translation>Para a análise, volte ao ecrã principal.</translation>
    </message>
</context>
<context>
    <name>Net3GConfigureDialog</name>
    <message>
        <source>连    接</source>
        <translation>Ligar</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>没有连接网络</source>
        <translation>Sem ligação de rede</translation>
    </message>
    <message>
        <source>成功连接至服务器</source>
        <translation>Ligado ao servidor</translation>
    </message>
    <message>
        <source>请等待</source>
        <translation>Aguarde</translation>
    </message>
    <message>
        <source>网络连接失败</source>
        <translation>Falha na ligação de rede</translation>
    </message>
    <message>
        <source>已断开网络连接</source>
        <translation>Rede desligada</translation>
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
        <translation>Rede móvel</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Voltar</translation>
    </message>
</context>
<context>
    <name>NumberInputPanel</name>
    <message>
        <source>删除</source>
        <translation>Apagar</translation>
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
        <translation>Valor acima de %1, introduza de novo</translation>
    </message>
</context>
<context>
    <name>OfficeInterface</name>
    <message>
        <source>科室文件已损坏，已恢复默认科室</source>
        <translation>O arquivo de departamentos estava danificado: os departamentos padrão foram restaurados.</translation>
    </message>
    <message>
        <source>科室文件已损坏，已恢复默认科室；原文件保存为%1</source>
        <translation>O arquivo de departamentos estava danificado: os departamentos padrão foram restaurados; o arquivo danificado foi mantido como %1.</translation>
    </message>
</context>
<context>
    <name>OfficesAddDialog</name>
    <message>
        <source>返    回</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>保    存</source>
        <translation>Salvar</translation>
    </message>
    <message>
        <source>请输入新增科室名称</source>
        <translation>Insira o departamento</translation>
    </message>
    <message>
        <source>已有&apos;%1&apos;科室</source>
        <translation>‘%1’ já existe!</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Não salvo!</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>Salvo</translation>
    </message>
    <message>
        <source>请输入新增科室:</source>
        <translation>Novo departamento</translation>
    </message>
</context>
<context>
    <name>OfficesDelDialog</name>
    <message>
        <source>返    回</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>只有一个科室，不能删除</source>
        <translation>Não remova o último departamento!</translation>
    </message>
    <message>
        <source>确定删除&apos;%1&apos;科室</source>
        <translation>Remover ‘%1’?</translation>
    </message>
    <message>
        <source>删除失败</source>
        <translation>Não removido!</translation>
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
        <translation>Voltar</translation>
    </message>
    <message>
        <source>增加科室</source>
        <translation>Adicionar</translation>
    </message>
    <message>
        <source>删除科室</source>
        <translation>Remover</translation>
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
        <translation>Voltar</translation>
    </message>
    <message>
        <source>撕蓝膜提示</source>
        <translation>Película azul</translation>
    </message>
    <message>
        <source>水盒盘提示</source>
        <translation>Disco de água</translation>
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
        <translation>Celular:</translation>
    </message>
    <message>
        <source>经销商公司名：</source>
        <translation>Distribuidor:</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Voltar</translation>
    </message>
</context>
<context>
    <name>OutputChipDialog</name>
    <message>
        <source>下一步</source>
        <translation>Seguinte</translation>
    </message>
    <message>
        <source>出舱中...</source>
        <translation>A abrir a gaveta…</translation>
    </message>
    <message>
        <source>请将盘片放入机器</source>
        <translation>Coloque o disco na gaveta</translation>
    </message>
    <message>
        <source>进舱中...</source>
        <translation>A fechar a gaveta…</translation>
    </message>
    <message>
        <source>关闭舱门</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Please contact your local distributor or the manufacturer&apos;s service.</source>
        <translation>Contacte o distribuidor local ou a assistência do fabricante.</translation>
    </message>
    <message>
        <source>故障码：%1</source>
        <translation>Código de erro: %1</translation>
    </message>
</context>
<context>
    <name>PagedRowsDialog</name>
    <message>
        <source>保存中</source>
        <translation>Salvando</translation>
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
        <translation>Voltar</translation>
    </message>
    <message>
        <source>请扫描盘片信息</source>
        <translation>Leia o código QR</translation>
    </message>
    <message>
        <source>复测：%1
请扫描盘片信息</source>
        <translation>Repetição: %1
Leia o código QR</translation>
    </message>
    <message>
        <source>取消复测将无法校验上次检测结果。确认取消复测？</source>
        <translation>Sem repetição o último resultado não pode ser verificado. Cancelar a repetição?</translation>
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
        <translation>Não mostrar novamente</translation>
    </message>
    <message>
        <source>上一步</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Seguinte</translation>
    </message>
    <message>
        <source>跳    过</source>
        <translation>Saltar</translation>
    </message>
    <message>
        <source>否</source>
        <translation>Não</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Sim</translation>
    </message>
    <message>
        <source>最新升级,无蓝膜版
请将样本加至三角孔,稀释液加至圆孔内即可上机检测</source>
        <translation>Nova versão sem película azul
Amostra no orifício triangular, diluente no redondo</translation>
    </message>
    <message>
        <source>盘片是否已撕掉蓝色膜?</source>
        <translation>A película azul foi retirada do disco?</translation>
    </message>
</context>
<context>
    <name>PassWordSettDialog</name>
    <message>
        <source>返    回</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>保    存</source>
        <translation>Salvar</translation>
    </message>
    <message>
        <source>现用密码：</source>
        <translation>Senha atual:</translation>
    </message>
    <message>
        <source>新密码：</source>
        <translation>Nova senha:</translation>
    </message>
    <message>
        <source>确认新密码：</source>
        <translation>Confirmar senha:</translation>
    </message>
    <message>
        <source>旧密码验证失败</source>
        <translation>Senha atual incorreta</translation>
    </message>
    <message>
        <source>两次输入的新密码不一致，请确认</source>
        <translation>As novas senhas não coincidem</translation>
    </message>
    <message>
        <source>新旧密码不能相同</source>
        <translation>A nova senha é igual à antiga</translation>
    </message>
    <message>
        <source>新密码不能为空</source>
        <translation>A nova senha não pode ficar vazia</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Falha ao salvar</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>Salvo</translation>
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
        <translation>Nome:</translation>
    </message>
    <message>
        <source>*年    龄：</source>
        <translation>*Idade:</translation>
    </message>
    <message>
        <source>岁</source>
        <translation>anos</translation>
    </message>
    <message>
        <source>月</source>
        <translation>meses</translation>
    </message>
    <message>
        <source>天</source>
        <translation>dias</translation>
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
        <translation>Serviço:</translation>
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
        <translation>Os campos com * são obrigatórios</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Seguinte</translation>
    </message>
    <message>
        <source>取    消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>男性</source>
        <translation>Masculino</translation>
    </message>
    <message>
        <source>女性</source>
        <translation>Feminino</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>Outro</translation>
    </message>
    <message>
        <source>请输入病人年龄</source>
        <translation>Introduza a idade do paciente</translation>
    </message>
    <message>
        <source>请输入正确的年龄</source>
        <translation>Introduza uma idade válida</translation>
    </message>
    <message>
        <source>超过18位！</source>
        <translation>Mais de 18 caracteres!</translation>
    </message>
    <message>
        <source>未达到18位！</source>
        <translation>Menos de 18 caracteres!</translation>
    </message>
    <message>
        <source>确定取消检测?确定后盘片将作废!</source>
        <translation>Cancelar a análise? O disco ficará inutilizado!</translation>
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
        <translation>Paciente ambulatorial</translation>
    </message>
    <message>
        <source>门诊</source>
        <translation>Paciente ambulatorial</translation>
    </message>
    <message>
        <source>住    院</source>
        <translation>Paciente internado</translation>
    </message>
    <message>
        <source>住院</source>
        <translation>Paciente internado</translation>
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
        <translation>Voltar</translation>
    </message>
    <message>
        <source>打印测试页</source>
        <translation>Página de teste</translation>
    </message>
    <message>
        <source>自动打印</source>
        <translation>Impressão auto</translation>
    </message>
    <message>
        <source>提示打印</source>
        <translation>Perguntar</translation>
    </message>
    <message>
        <source>不打印</source>
        <translation>Não imprimir</translation>
    </message>
    <message>
        <source>热敏报告单</source>
        <translation>Relatório térmico</translation>
    </message>
    <message>
        <source>A4报告单</source>
        <translation>Relatório A4</translation>
    </message>
    <message>
        <source>A5报告单</source>
        <translation>Relatório A5</translation>
    </message>
    <message>
        <source>没有连接打印机!</source>
        <translation>Nenhuma impressora ligada!</translation>
    </message>
    <message>
        <source>打印失败，请检查打印机!</source>
        <translation>Falha na impressão, verifique a impressora!</translation>
    </message>
    <message>
        <source>纸已用完，请更换打印纸</source>
        <translation>Sem papel, substitua o rolo</translation>
    </message>
    <message>
        <source>打印中</source>
        <translation>A imprimir</translation>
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
        <translation>Voltar</translation>
    </message>
    <message>
        <source>我已阅读并同意《隐私政策》</source>
        <translation>Li e aceito a Política de Privacidade</translation>
    </message>
</context>
<context>
    <name>ProgressBarSplashScreen</name>
    <message>
        <source>系统自检中...</source>
        <translation>Autoteste...</translation>
    </message>
</context>
<context>
    <name>ProjectDialog</name>
    <message>
        <source>工程：</source>
        <translation>Projeto:</translation>
    </message>
    <message>
        <source>工程名称</source>
        <translation>Nome</translation>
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
        <translation>Salvar</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>离心过程</source>
        <translation>Centrifugação</translation>
    </message>
    <message>
        <source>进舱</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>出舱</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>执行</source>
        <translation>Executar</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Apagar</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Limpar</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Adicionar</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Alterar</translation>
    </message>
    <message>
        <source>任务：</source>
        <translation>Teste:</translation>
    </message>
    <message>
        <source>任务名称</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>检测类型</source>
        <translation>Método</translation>
    </message>
    <message>
        <source>终点法</source>
        <translation>Ponto final</translation>
    </message>
    <message>
        <source>速率法</source>
        <translation>Cinética</translation>
    </message>
    <message>
        <source>检测孔位</source>
        <translation>Poço</translation>
    </message>
    <message>
        <source>比对孔位</source>
        <translation>Poço ref.</translation>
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
        <translation>Tipo fim</translation>
    </message>
    <message>
        <source>定时</source>
        <translation>Tempo</translation>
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
        <translation>Limiar</translation>
    </message>
    <message>
        <source>弹性范围</source>
        <translation>Tolerância</translation>
    </message>
    <message>
        <source>无效项目</source>
        <translation>Teste inválido</translation>
    </message>
    <message>
        <source>选中项目名称无效，请删除该项目！</source>
        <translation>O nome do teste escolhido é inválido, apague-o!</translation>
    </message>
    <message>
        <source>没有任务或未选中任务,请先添加并选中任务！</source>
        <translation>Nenhum teste escolhido: adicione e escolha um teste!</translation>
    </message>
    <message>
        <source>无效名称</source>
        <translation>Nome inválido</translation>
    </message>
    <message>
        <source>工程名为空，请输入正确的工程名称！</source>
        <translation>O nome do projeto está vazio, digite um nome!</translation>
    </message>
    <message>
        <source>工程名包含非法字符，请输入正确的工程名称！</source>
        <translation>O nome do projeto contém caracteres inválidos!</translation>
    </message>
    <message>
        <source>工程名长度超过限制，请输入正确的工程名称！</source>
        <translation>O nome do projeto é longo demais!</translation>
    </message>
    <message>
        <source>无项目</source>
        <translation>Sem teste</translation>
    </message>
    <message>
        <source>工程内无有效项目，请添加相应的项目！</source>
        <translation>O projeto não tem testes válidos, adicione testes!</translation>
    </message>
    <message>
        <source>有一个或者多个同名项目！</source>
        <translation>Há testes com o mesmo nome!</translation>
    </message>
    <message>
        <source>加载工程失败：</source>
        <translation>Falha ao carregar o projeto: </translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Falha ao salvar</translation>
    </message>
    <message>
        <source>工程保存失败：</source>
        <translation>Projeto não salvo: </translation>
    </message>
    <message>
        <source>无效工程！</source>
        <translation>Projeto inválido!</translation>
    </message>
    <message>
        <source>无有效工程，请载入或新建工程后再开始检测！</source>
        <translation>Nenhum projeto: abra ou crie um antes do teste!</translation>
    </message>
    <message>
        <source>无项目！</source>
        <translation>Sem teste!</translation>
    </message>
    <message>
        <source>无有效项目，请增加项目以进行检测！</source>
        <translation>Nenhum teste válido: adicione testes antes!</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Subir</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Descer</translation>
    </message>
    <message>
        <source>载入</source>
        <translation>Carregar</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Salvar</translation>
    </message>
    <message>
        <source>正转</source>
        <translation>Frente</translation>
    </message>
    <message>
        <source>反转</source>
        <translation>Ré</translation>
    </message>
    <message>
        <source>电机转动</source>
        <translation>Motor lig.</translation>
    </message>
    <message>
        <source>电机停止</source>
        <translation>Motor desl.</translation>
    </message>
    <message>
        <source>转动方向</source>
        <translation>Direção</translation>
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
        <translation>Velocidade</translation>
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
        <translation>Aquecer</translation>
    </message>
    <message>
        <source>加减速</source>
        <translation>Rampa</translation>
    </message>
    <message>
        <source>低速</source>
        <translation>Baixa</translation>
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
        <translation>Descida</translation>
    </message>
    <message>
        <source>慢加速</source>
        <translation>Acelerar</translation>
    </message>
    <message>
        <source>目标速度</source>
        <translation>Alvo</translation>
    </message>
    <message>
        <source>慢减速</source>
        <translation>Desacelerar</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>删除失败!</source>
        <translation>Falha ao apagar!</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>删除成功!</source>
        <translation>Apagado!</translation>
    </message>
    <message>
        <source>切换失败!</source>
        <translation>Falha ao alterar!</translation>
    </message>
    <message>
        <source>切换成功!</source>
        <translation>Alterado!</translation>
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
        <translation>Voltar</translation>
    </message>
    <message>
        <source>上一页</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>Seguinte</translation>
    </message>
    <message>
        <source>没有工程文件</source>
        <translation>Nenhum arquivo de projeto</translation>
    </message>
</context>
<context>
    <name>QCChkTypeSelectDialog</name>
    <message>
        <source>返    回</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>上    传</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>请选择要查询的试剂盒类型:</source>
        <translation>Selecione o tipo de kit:</translation>
    </message>
    <message>
        <source>没有质控项目！</source>
        <translation>Sem controlos!</translation>
    </message>
    <message>
        <source>上传中</source>
        <translation>A enviar</translation>
    </message>
    <message>
        <source>上传完成!</source>
        <translation>Envio concluído!</translation>
    </message>
    <message>
        <source>综合生化检测盘</source>
        <translation>Disco abrangente</translation>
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
        <translation>Disco hepato-renal</translation>
    </message>
    <message>
        <source>演示套装</source>
        <translation>Kit de demonstração</translation>
    </message>
    <message>
        <source>电解质检测盘</source>
        <translation>Disco de eletrólitos</translation>
    </message>
    <message>
        <source>心肌酶检测盘</source>
        <translation>Disco de enzimas cardíacas</translation>
    </message>
    <message>
        <source>糖脂检测盘</source>
        <translation>Disco glicose-lípidos</translation>
    </message>
    <message>
        <source>急诊检测盘</source>
        <translation>Disco de urgência</translation>
    </message>
    <message>
        <source>心肌酶糖脂检测盘</source>
        <translation>Disco cardíaco glicose-lípidos</translation>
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
        <translation>Disco de eletrólitos liofilizado</translation>
    </message>
    <message>
        <source>冻干急诊检测盘</source>
        <translation>Disco de urgência liofilizado</translation>
    </message>
    <message>
        <source>心血管风险检测盘</source>
        <translation>Disco de risco cardiovascular</translation>
    </message>
    <message>
        <source>冻干心血管风险检测盘</source>
        <translation>Disco de risco cardiovascular liofilizado</translation>
    </message>
    <message>
        <source>综合生化20项检测盘</source>
        <translation>Disco abrangente 20</translation>
    </message>
    <message>
        <source>冻干糖脂检测盘</source>
        <translation>Disco glicose-lípidos liofilizado</translation>
    </message>
    <message>
        <source>冻干综合生化检测盘</source>
        <translation>Disco abrangente liofilizado</translation>
    </message>
    <message>
        <source>冻干肝肾功能检测盘</source>
        <translation>Disco hepato-renal liofilizado</translation>
    </message>
    <message>
        <source>痛风检测盘</source>
        <translation>Disco de gota</translation>
    </message>
    <message>
        <source>体检检测盘</source>
        <translation>Disco de check-up</translation>
    </message>
    <message>
        <source>胰腺检测盘</source>
        <translation>Disco pancreático</translation>
    </message>
    <message>
        <source>血氨检测盘</source>
        <translation>Disco de amónia</translation>
    </message>
    <message>
        <source>术前检测盘</source>
        <translation>Disco pré-operatório</translation>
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
        <translation>Início:</translation>
    </message>
    <message>
        <source>结束时间:</source>
        <translation>Fim:</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>查    询</source>
        <translation>Pesquisar</translation>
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
        <translation>Voltar</translation>
    </message>
    <message>
        <source>打    印</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>没有连接打印机!</source>
        <translation>Nenhuma impressora ligada!</translation>
    </message>
    <message>
        <source>是否打印结果报告？</source>
        <translation>Imprimir o relatório?</translation>
    </message>
    <message>
        <source>打印中</source>
        <translation>A imprimir</translation>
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
        <translation>Voltar</translation>
    </message>
    <message>
        <source>请选择要查询的批号:</source>
        <translation>Selecione o lote:</translation>
    </message>
    <message>
        <source>没有质控批号！</source>
        <translation>Sem lotes de controlo!</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>肛肠科</source>
        <translation>Proctologia</translation>
    </message>
    <message>
        <source>心血管内科</source>
        <translation>Cardiologia</translation>
    </message>
    <message>
        <source>急诊科</source>
        <translation>Urgência</translation>
    </message>
    <message>
        <source>ICU</source>
        <translation>UCI</translation>
    </message>
    <message>
        <source>消化内科</source>
        <translation>Gastrenterologia</translation>
    </message>
    <message>
        <source>肿瘤内科</source>
        <translation>Oncologia</translation>
    </message>
    <message>
        <source>神经内科</source>
        <translation>Neurologia</translation>
    </message>
    <message>
        <source>肿瘤外科</source>
        <translation>Cirurgia oncológica</translation>
    </message>
    <message>
        <source>普外科</source>
        <translation>Cirurgia geral</translation>
    </message>
    <message>
        <source>骨科</source>
        <translation>Ortopedia</translation>
    </message>
    <message>
        <source>神经外科</source>
        <translation>Neurocirurgia</translation>
    </message>
    <message>
        <source>产科</source>
        <translation>Obstetrícia</translation>
    </message>
    <message>
        <source>妇科</source>
        <translation>Ginecologia</translation>
    </message>
    <message>
        <source>儿科</source>
        <translation>Pediatria</translation>
    </message>
    <message>
        <source>外科</source>
        <translation>Cirurgia</translation>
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
        <translation>Novo lote</translation>
    </message>
    <message>
        <source>查询已有批号</source>
        <translation>Buscar lotes</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Voltar</translation>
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
        <translation>Criança</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Voltar</translation>
    </message>
</context>
<context>
    <name>RRSelectSexDialog</name>
    <message>
        <source>男    性</source>
        <translation>Masculino</translation>
    </message>
    <message>
        <source>女    性</source>
        <translation>Feminino</translation>
    </message>
    <message>
        <source>其    他</source>
        <translation>Outro</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Voltar</translation>
    </message>
</context>
<context>
    <name>RRSetDialog</name>
    <message>
        <source>保    存</source>
        <translation>Salvar</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>K+(血清)</source>
        <translation>K+(soro)</translation>
    </message>
    <message>
        <source>K+(其他)</source>
        <translation>K+(outro)</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>Salvo</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Falha ao salvar</translation>
    </message>
</context>
<context>
    <name>RangeSetDialog</name>
    <message>
        <source>保    存</source>
        <translation>Salvar</translation>
    </message>
</context>
<context>
    <name>ReferenceRangeInterface</name>
    <message>
        <source>参考范围文件已损坏，暂用默认参考范围</source>
        <translation>O arquivo de intervalos de referência estava danificado: por ora são usados os intervalos padrão.</translation>
    </message>
    <message>
        <source>参考范围文件已损坏，已恢复默认参考范围；原文件保存为%1</source>
        <translation>O arquivo de intervalos de referência estava danificado: os intervalos padrão foram restaurados; o arquivo danificado foi mantido como %1.</translation>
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
        <translation>*Este texto é impresso no canto superior direito dos relatórios A4/A5 na impressora conectada</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Voltar</translation>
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
        <translation>Voltar</translation>
    </message>
</context>
<context>
    <name>ResultDialog</name>
    <message>
        <source>生化查询</source>
        <translation>Análises</translation>
    </message>
    <message>
        <source>质控查询</source>
        <translation>Controlos</translation>
    </message>
    <message>
        <source>数据线上传</source>
        <translation>Enviar por cabo</translation>
    </message>
    <message>
        <source>网络上传</source>
        <translation>Enviar pela rede</translation>
    </message>
    <message>
        <source>TCP上传</source>
        <translation>Enviar por TCP</translation>
    </message>
    <message>
        <source>报错查询</source>
        <translation>Registo de erros</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>上传中</source>
        <translation>A enviar</translation>
    </message>
    <message>
        <source>上传完成!</source>
        <translation>Envio concluído!</translation>
    </message>
    <message>
        <source>数据线端口写入失败!</source>
        <translation>Falha ao escrever na porta do cabo!</translation>
    </message>
    <message>
        <source>未连接至目标网络!</source>
        <translation>Sem ligação à rede de destino!</translation>
    </message>
    <message>
        <source>上传超时!</source>
        <translation>Tempo de envio esgotado!</translation>
    </message>
    <message>
        <source>请到通信界面配置网络连接</source>
        <translation>Configure a rede em Comunicação</translation>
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
        <translation>Voltar</translation>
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
        <translation>Resultado de demonstração</translation>
    </message>
    <message>
        <source>生化检验报告单</source>
        <translation>Relatório de bioquímica</translation>
    </message>
    <message>
        <source>姓名: %1</source>
        <translation>Nome: %1</translation>
    </message>
    <message>
        <source>病历号: %1</source>
        <translation>ID do paciente: %1</translation>
    </message>
    <message>
        <source>性别: %1</source>
        <translation>Sexo: %1</translation>
    </message>
    <message>
        <source>年龄: %1</source>
        <translation>Idade: %1</translation>
    </message>
    <message>
        <source>科室:   %1</source>
        <translation>Serviço:   %1</translation>
    </message>
    <message>
        <source>病区: %1</source>
        <translation>Tipo paciente: %1</translation>
    </message>
    <message>
        <source>样本类型: %1</source>
        <translation>Tipo de amostra: %1</translation>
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
        <translation>Hora do relatório: %1</translation>
    </message>
    <message>
        <source>检验医师: </source>
        <translation>Analisado por: </translation>
    </message>
    <message>
        <source>审核医师: </source>
        <translation>Revisto por: </translation>
    </message>
    <message>
        <source>本次检验结果仅对该样本负责</source>
        <translation>Os resultados referem-se apenas a esta amostra</translation>
    </message>
    <message>
        <source>故障码: %1</source>
        <translation>Código de erro: %1</translation>
    </message>
    <message>
        <source>报告时间：%1</source>
        <translation>Hora do relatório: %1</translation>
    </message>
    <message>
        <source>没有连接打印机!</source>
        <translation>Nenhuma impressora ligada!</translation>
    </message>
    <message>
        <source>是否打印结果报告？</source>
        <translation>Imprimir o relatório?</translation>
    </message>
    <message>
        <source>打印失败，请检查打印机!</source>
        <translation>Falha na impressão, verifique a impressora!</translation>
    </message>
    <message>
        <source>纸已用完，请更换打印纸</source>
        <translation>Sem papel, substitua o rolo</translation>
    </message>
    <message>
        <source>打印中</source>
        <translation>A imprimir</translation>
    </message>
    <message>
        <source>项目名称</source>
        <translation>Teste</translation>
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
        <translation>Referência</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unidade</translation>
    </message>
</context>
<context>
    <name>ResultTableDialog</name>
    <message>
        <source>姓名</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>性别</source>
        <translation>Sexo</translation>
    </message>
    <message>
        <source>年龄</source>
        <translation>Idade</translation>
    </message>
    <message>
        <source>病历号</source>
        <translation>ID do paciente</translation>
    </message>
    <message>
        <source>科室</source>
        <translation>Serviço</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Testes</translation>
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
        <translation>Voltar</translation>
    </message>
    <message>
        <source>没有相关记录！</source>
        <translation>Nenhum registo encontrado!</translation>
    </message>
    <message>
        <source>综合生化检测盘</source>
        <translation>Disco abrangente</translation>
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
        <translation>Disco hepato-renal</translation>
    </message>
    <message>
        <source>演示套装</source>
        <translation>Kit de demonstração</translation>
    </message>
    <message>
        <source>电解质检测盘</source>
        <translation>Disco de eletrólitos</translation>
    </message>
    <message>
        <source>心肌酶检测盘</source>
        <translation>Disco de enzimas cardíacas</translation>
    </message>
    <message>
        <source>糖脂检测盘</source>
        <translation>Disco glicose-lípidos</translation>
    </message>
    <message>
        <source>急诊检测盘</source>
        <translation>Disco de urgência</translation>
    </message>
    <message>
        <source>心肌酶糖脂检测盘</source>
        <translation>Disco cardíaco glicose-lípidos</translation>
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
        <translation>Disco de eletrólitos liofilizado</translation>
    </message>
    <message>
        <source>冻干急诊检测盘</source>
        <translation>Disco de urgência liofilizado</translation>
    </message>
    <message>
        <source>心血管风险检测盘</source>
        <translation>Disco de risco cardiovascular</translation>
    </message>
    <message>
        <source>冻干心血管风险检测盘</source>
        <translation>Disco de risco cardiovascular liofilizado</translation>
    </message>
    <message>
        <source>综合生化20项检测盘</source>
        <translation>Disco abrangente 20</translation>
    </message>
    <message>
        <source>冻干糖脂检测盘</source>
        <translation>Disco glicose-lípidos liofilizado</translation>
    </message>
    <message>
        <source>冻干综合生化检测盘</source>
        <translation>Disco abrangente liofilizado</translation>
    </message>
    <message>
        <source>冻干肝肾功能检测盘</source>
        <translation>Disco hepato-renal liofilizado</translation>
    </message>
    <message>
        <source>痛风检测盘</source>
        <translation>Disco de gota</translation>
    </message>
    <message>
        <source>体检检测盘</source>
        <translation>Disco de check-up</translation>
    </message>
    <message>
        <source>胰腺检测盘</source>
        <translation>Disco pancreático</translation>
    </message>
    <message>
        <source>血氨检测盘</source>
        <translation>Disco de amónia</translation>
    </message>
    <message>
        <source>术前检测盘</source>
        <translation>Disco pré-operatório</translation>
    </message>
    <message>
        <source>肝胆检测盘</source>
        <translation>Disco hepatobiliar</translation>
    </message>
    <message>
        <source>岁</source>
        <translation>anos</translation>
    </message>
    <message>
        <source>月</source>
        <translation>meses</translation>
    </message>
    <message>
        <source>天</source>
        <translation>dias</translation>
    </message>
    <message>
        <source>男</source>
        <translation>Masculino</translation>
    </message>
    <message>
        <source>女</source>
        <translation>Feminino</translation>
    </message>
</context>
<context>
    <name>SampleTypeSelectDialog</name>
    <message>
        <source>返    回</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>全血</source>
        <translation>Sangue Total</translation>
    </message>
    <message>
        <source>血清</source>
        <translation>Soro</translation>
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
        <translation>Voltar</translation>
    </message>
    <message>
        <source>非血清基质质控</source>
        <translation>Controlo
outra matriz</translation>
    </message>
    <message>
        <source>血清基质质控</source>
        <translation>Controlo
matriz soro</translation>
    </message>
</context>
<context>
    <name>SelectDialog</name>
    <message>
        <source>返    回</source>
        <translation>Voltar</translation>
    </message>
</context>
<context>
    <name>SelectLotDialog</name>
    <message>
        <source>请选择要修改的批号:</source>
        <translation>Escolha o lote:</translation>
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
        <translation>Paciente ambulatorial</translation>
    </message>
    <message>
        <source>住    院</source>
        <translation>Paciente internado</translation>
    </message>
    <message>
        <source>门诊</source>
        <translation>Paciente ambulatorial</translation>
    </message>
    <message>
        <source>住院</source>
        <translation>Paciente internado</translation>
    </message>
</context>
<context>
    <name>SelectProjectDialog</name>
    <message>
        <source>返    回</source>
        <translation>Voltar</translation>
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
        <translation>Feminino</translation>
    </message>
    <message>
        <source>男    性</source>
        <translation>Masculino</translation>
    </message>
    <message>
        <source>其    他</source>
        <translation>Outro</translation>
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
        <translation>Sangue Total</translation>
    </message>
    <message>
        <source>血    清</source>
        <translation>Soro</translation>
    </message>
    <message>
        <source>血    浆</source>
        <translation>Plasma</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>全血</source>
        <translation>Sangue Total</translation>
    </message>
    <message>
        <source>血清</source>
        <translation>Soro</translation>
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
        <translation>A temperatura ambiente está abaixo de 15 °C. Use o analisador acima de 15 °C. Prima Sim para continuar.</translation>
    </message>
    <message>
        <source>请联系当地经销商或</source>
        <translation>Contacte o distribuidor local ou </translation>
    </message>
    <message>
        <source>故障码：%1</source>
        <translation>Código de erro: %1</translation>
    </message>
    <message>
        <source>光学参数文件已损坏，请联系售后服务</source>
        <translation>O ficheiro dos parâmetros óticos está danificado. Contacte a assistência.</translation>
    </message>
    <message>
        <source>光学参数无法读取，未进行光学自检</source>
        <translation>Parâmetros óticos ilegíveis: o autoteste ótico não foi executado.</translation>
    </message>
    <message>
        <source>请在工程界面重新保存光学参数</source>
        <translation>Guarde novamente os parâmetros óticos no ecrã técnico.</translation>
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
        <translation>*Celular:</translation>
    </message>
    <message>
        <source>*经销商公司名：</source>
        <translation>*Distribuidor:</translation>
    </message>
    <message>
        <source>请准确填写经销商公司名称，无经销商请填写“无”</source>
        <translation>Informe o nome exato do distribuidor; sem distribuidor, informe &quot;Nenhum&quot;</translation>
    </message>
    <message>
        <source>请确认信息无误，以便货物正确送达</source>
        <translation>Confirme os dados para que a mercadoria chegue corretamente</translation>
    </message>
    <message>
        <source>提    交</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>请输入信息！</source>
        <translation>Preencha todos os campos!</translation>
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
        <translation>Ligar motor</translation>
    </message>
    <message>
        <source>出  舱</source>
        <translation>Gaveta fora</translation>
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
        <translation>Gaveta dentro</translation>
    </message>
    <message>
        <source>读取定位</source>
        <translation>Ler posição</translation>
    </message>
    <message>
        <source>IR设置</source>
        <translation>Definir IR</translation>
    </message>
    <message>
        <source>保存配置</source>
        <translation>Guardar conf.</translation>
    </message>
    <message>
        <source>正向启动</source>
        <translation>Avançar</translation>
    </message>
    <message>
        <source>LED测试</source>
        <translation>Teste LED</translation>
    </message>
    <message>
        <source>反向启动</source>
        <translation>Inverter</translation>
    </message>
    <message>
        <source>强制曝光</source>
        <translation>Flash forçado</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>范围:-9.00至9.00</source>
        <translation>Faixa: -9.00 a 9.00</translation>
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
        <translation>Teste da lâmpada de xénon</translation>
    </message>
    <message>
        <source>请关闭舱门!</source>
        <translation>Feche a gaveta!</translation>
    </message>
    <message>
        <source>请放入盘片!</source>
        <translation>Insira o disco!</translation>
    </message>
    <message>
        <source>请停止电机转动!</source>
        <translation>Pare o motor!</translation>
    </message>
    <message>
        <source>设置成功!</source>
        <translation>Definido!</translation>
    </message>
    <message>
        <source>是否进行温度校正?</source>
        <translation>Efetuar a correção da temperatura?</translation>
    </message>
    <message>
        <source>校正成功</source>
        <translation>Corrigido</translation>
    </message>
    <message>
        <source>校正失败</source>
        <translation>Correção falhou</translation>
    </message>
    <message>
        <source>故障码：0214!</source>
        <translation>Código de falha: 0214!</translation>
    </message>
    <message>
        <source>保存失败!</source>
        <translation>Falha ao guardar!</translation>
    </message>
    <message>
        <source>保存成功!</source>
        <translation>Guardado!</translation>
    </message>
    <message>
        <source>请启动电机!</source>
        <translation>Ligue o motor!</translation>
    </message>
    <message>
        <source>电机异常!</source>
        <translation>Falha do motor!</translation>
    </message>
    <message>
        <source>故障码：%1!</source>
        <translation>Código de falha: %1!</translation>
    </message>
</context>
<context>
    <name>SetLanguageDialog</name>
    <message>
        <source>返    回</source>
        <translation>Voltar</translation>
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
        <translation>Voltar</translation>
    </message>
    <message>
        <source>开启权限管理</source>
        <translation>Ativar contas</translation>
    </message>
    <message>
        <source>编辑账户</source>
        <translation>Editar contas</translation>
    </message>
    <message>
        <source>请输入管理员密码</source>
        <translation>Digite a senha do administrador</translation>
    </message>
    <message>
        <source>密码输入错误</source>
        <translation>Senha incorreta</translation>
    </message>
    <message>
        <source>开启“账户管理”将开启设备登录权限功能，确认开启？</source>
        <translation>A gestão de contas exige login no equipamento. Ativar?</translation>
    </message>
    <message>
        <source>保存失败，请确认后重试！</source>
        <translation>Falha ao salvar, verifique e tente novamente!</translation>
    </message>
    <message>
        <source>开启成功，重启后生效</source>
        <translation>Ativado; vale após reiniciar</translation>
    </message>
    <message>
        <source>关闭成功，重启后生效</source>
        <translation>Desativado; vale após reiniciar</translation>
    </message>
</context>
<context>
    <name>SettingsPages</name>
    <message>
        <source>%1：请输入正确的数值</source>
        <translation>%1: digite um número válido</translation>
    </message>
    <message>
        <source>%1：低值不能高于高值</source>
        <translation>%1: o mínimo não pode exceder o máximo</translation>
    </message>
</context>
<context>
    <name>SettingsStyle</name>
    <message>
        <source>保存失败</source>
        <translation>Falha ao salvar</translation>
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
        <translation>Masculino</translation>
    </message>
    <message>
        <source>女</source>
        <translation>Feminino</translation>
    </message>
    <message>
        <source>其    他</source>
        <translation>Outro</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>Outro</translation>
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
        <translation>Conta</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Senha</translation>
    </message>
    <message>
        <source>权限</source>
        <translation>Permissão</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>新    增</source>
        <translation>Adicionar</translation>
    </message>
    <message>
        <source>删    除</source>
        <translation>Excluir</translation>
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
        <translation>Usuário</translation>
    </message>
    <message>
        <source>请选择有效数据后重试！</source>
        <translation>Selecione uma linha e tente novamente!</translation>
    </message>
    <message>
        <source>确认删除当前行</source>
        <translation>Excluir esta linha?</translation>
    </message>
</context>
<context>
    <name>ShutDownDialog</name>
    <message>
        <source>请关闭电源</source>
        <translation>Desligue a energia</translation>
    </message>
</context>
<context>
    <name>SoundSetDialog</name>
    <message>
        <source>返    回</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>Silencioso</translation>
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
        <translation>Info do aparelho</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>Data e hora</translation>
    </message>
    <message>
        <source>通    讯</source>
        <translation>Rede</translation>
    </message>
    <message>
        <source>声音设置</source>
        <translation>Som</translation>
    </message>
    <message>
        <source>语言设置</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>波特率设置</source>
        <translation>Taxa de baud</translation>
    </message>
    <message>
        <source> 报告单 </source>
        <translation>Relatório</translation>
    </message>
    <message>
        <source>样本类型</source>
        <translation>Tipo de amostra</translation>
    </message>
    <message>
        <source>备份日志</source>
        <translation>Backup de logs</translation>
    </message>
    <message>
        <source>恢复参数</source>
        <translation>Repor óptica</translation>
    </message>
    <message>
        <source> 数据库 </source>
        <translation>Banco de dados</translation>
    </message>
    <message>
        <source>操作设置</source>
        <translation>Operação</translation>
    </message>
    <message>
        <source>调    试</source>
        <translation>Depuração</translation>
    </message>
    <message>
        <source>恢复出厂</source>
        <translation>Restaurar fábrica</translation>
    </message>
    <message>
        <source>权限管理</source>
        <translation>Contas</translation>
    </message>
    <message>
        <source>LIS设置</source>
        <translation>LIS</translation>
    </message>
    <message>
        <source>定标修改</source>
        <translation>Calibração</translation>
    </message>
    <message>
        <source>更新定标</source>
        <translation>Importar calib.</translation>
    </message>
    <message>
        <source>触摸屏校准</source>
        <translation>Calib. toque</translation>
    </message>
    <message>
        <source>危急值</source>
        <translation>Valores críticos</translation>
    </message>
    <message>
        <source>质控参数</source>
        <translation>Parâmetros CQ</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>请等待</source>
        <translation>Aguarde</translation>
    </message>
    <message>
        <source>请插入U盘</source>
        <translation>Insira um disco USB</translation>
    </message>
    <message>
        <source>备份成功</source>
        <translation>Backup concluído</translation>
    </message>
    <message>
        <source>备份失败</source>
        <translation>Falha no backup</translation>
    </message>
    <message>
        <source>参数将恢复至出厂，是否恢复</source>
        <translation>Os parâmetros voltam aos valores de fábrica. Repor?</translation>
    </message>
    <message>
        <source>将恢复至出厂设置，是否恢复</source>
        <translation>O aparelho volta às configurações de fábrica. Restaurar?</translation>
    </message>
    <message>
        <source>未找到定标文件</source>
        <translation>Arquivo de calibração não encontrado</translation>
    </message>
    <message>
        <source>文件打开失败</source>
        <translation>Não foi possível abrir o arquivo</translation>
    </message>
    <message>
        <source>文件解析失败</source>
        <translation>Arquivo ilegível</translation>
    </message>
    <message>
        <source>更新成功</source>
        <translation>Atualizado</translation>
    </message>
    <message>
        <source>更新失败</source>
        <translation>Falha na atualização</translation>
    </message>
    <message>
        <source>开始进行屏幕校准？</source>
        <translation>Iniciar a calibração da tela?</translation>
    </message>
    <message>
        <source>参数恢复失败</source>
        <translation>Falha ao restaurar os parâmetros</translation>
    </message>
</context>
<context>
    <name>TVXWiFiButton</name>
    <message>
        <source>已连接</source>
        <translation>Ligado</translation>
    </message>
    <message>
        <source>请等待</source>
        <translation>Aguarde</translation>
    </message>
    <message>
        <source>安全</source>
        <translation>Protegida</translation>
    </message>
    <message>
        <source>开放</source>
        <translation>Aberta</translation>
    </message>
</context>
<context>
    <name>TavrinPinyin</name>
    <message>
        <source>空格</source>
        <translation>Espaço</translation>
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
        <translation>Apagar</translation>
    </message>
    <message>
        <source>小写</source>
        <translation>Minúsc.</translation>
    </message>
    <message>
        <source>大写</source>
        <translation>Maiúsc.</translation>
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
        <translation>Check-up</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Voltar</translation>
    </message>
</context>
<context>
    <name>TipDialog</name>
    <message>
        <source>全血</source>
        <translation>Sangue Total</translation>
    </message>
    <message>
        <source>02081 样本加样量不足或样本中小凝块堵塞流道。请根据引导完成报错分析。</source>
        <translation>02081 Amostra insuficiente ou coágulo no canal. Siga o guia para analisar o erro.</translation>
    </message>
    <message>
        <source>血清/血浆</source>
        <translation>Soro/Plasma</translation>
    </message>
    <message>
        <source>有残留</source>
        <translation>Resíduo</translation>
    </message>
    <message>
        <source>请选择您使用的样本类型：</source>
        <translation>Escolha o tipo de amostra:</translation>
    </message>
    <message>
        <source>试剂盘异常，请更换试剂盘检测。如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>Erro do disco, use um disco novo. Se o erro se repetir, pare e contacte o distribuidor local ou %1.</translation>
    </message>
    <message>
        <source>软件运行异常，请重启仪器再用于样本检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>Erro de software. Reinicie o analisador antes de testar. Se o erro se repetir, pare e contacte o distribuidor local ou %1.</translation>
    </message>
    <message>
        <source>0206  电机转速异常，请重启仪器再用于样本检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>0206  Velocidade do motor anormal. Reinicie o analisador. Se o erro se repetir, pare e contacte o distribuidor local ou %1.</translation>
    </message>
    <message>
        <source>0214  光学窗口脏污。</source>
        <translation>0214  Janela ótica suja.</translation>
    </message>
    <message>
        <source>0215  软件运行异常。</source>
        <translation>0215  Erro de software.</translation>
    </message>
    <message>
        <source>0216  软件运行异常。</source>
        <translation>0216  Erro de software.</translation>
    </message>
    <message>
        <source>软件运行异常</source>
        <translation>Erro de software</translation>
    </message>
    <message>
        <source>02082  样本与稀释液加反。请更换试剂盘，正确加样后检测。</source>
        <translation>02082  Amostra e diluente trocados. Use um disco novo e carregue-o corretamente.</translation>
    </message>
    <message>
        <source>02133  仪器控温异常，仪器正常使用环境温度范围为10-30℃，若环境温度正常,请中断检测并联系当地经销商或%1。</source>
        <translation>02133  Erro de controlo de temperatura. Funciona a 10-30 °C; se o ambiente estiver normal, contacte o distribuidor ou %1.</translation>
    </message>
    <message>
        <source>0214  光学窗口脏污，请重启仪器再用于样本检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>0214  Janela ótica suja. Reinicie o analisador. Se o erro se repetir, pare e contacte o distribuidor local ou %1.</translation>
    </message>
    <message>
        <source>0240  稀释液可能受污染，请更换稀释液进行检测。</source>
        <translation>0240  O diluente pode estar contaminado, use diluente novo.</translation>
    </message>
    <message>
        <source>0250  试剂盘运输或储存期间温度失控导致试剂盘异常，如重复报错，请联系经销商。</source>
        <translation>0250  Disco exposto a temperatura inadequada. Se repetir, contacte o distribuidor.</translation>
    </message>
    <message>
        <source>试剂盘异常，请更换试剂盘检测。请确认试剂盘是否存在超温运输或超温储存（超过2-8℃）的情况。如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>Erro do disco, use um disco novo. Verifique a conservação a 2-8 °C. Se repetir, contacte o distribuidor ou %1.</translation>
    </message>
    <message>
        <source>0235  全血样本可能凝血或者血容积过高堵塞流道，建议离心成血清或者血浆进行检测，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>0235  Sangue total coagulado ou hematócrito alto. Centrifugue para soro ou plasma. Se repetir, contacte o distribuidor ou %1.</translation>
    </message>
    <message>
        <source>02134  仪器内部超温，需清理或更换仪器后部风扇防尘海绵。为方便操作，仪器将会自动关机，防尘海绵更换步骤请参照说明书。</source>
        <translation>02134  Analisador sobreaquecido. Limpe ou troque a esponja do ventilador traseiro. O aparelho vai desligar; veja o manual.</translation>
    </message>
    <message>
        <source>02081  血样加样量不足或样本中小凝块堵塞流道。请更换试剂盘并加入足量合格抗凝样本检测。</source>
        <translation>02081  Amostra insuficiente ou coágulo no canal. Use um disco novo com amostra anticoagulada suficiente.</translation>
    </message>
    <message>
        <source>0209  稀释液加样不足。请查看加样枪并确保吸头插紧，更换试剂盘并加入足量稀释液进行检测。</source>
        <translation>0209  Diluente insuficiente. Verifique a pipeta e a ponteira, use um disco novo com diluente suficiente.</translation>
    </message>
    <message>
        <source>0231  样本严重溶血，请重新采血后检测。</source>
        <translation>0231  Hemólise grave, colha nova amostra e repita.</translation>
    </message>
    <message>
        <source>0232  样本脂血程度较高，可以高速离心处理样本后吸取脂层以下合格的血浆复测，勿稀释样本。如重复报错，请选用其他方式检测。</source>
        <translation>0232  Lipemia elevada. Centrifugue e repita com o plasma abaixo da camada lipídica, não dilua. Se repetir, use outro método.</translation>
    </message>
    <message>
        <source>0236  光源故障，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>0236  Falha da fonte de luz. Se o erro se repetir, pare e contacte o distribuidor local ou %1.</translation>
    </message>
    <message>
        <source>请确认采血管抗凝剂是否错误。使用含EDTA成分采血管采血，会导致Ca、Mg、ALP项目出异常低值或不出值，K+异常高值。</source>
        <translation>Verifique o anticoagulante do tubo. EDTA dá Ca, Mg, ALP baixos ou ausentes e K+ alto.</translation>
    </message>
    <message>
        <source>稀释液使用错误。使用生理盐水做稀释液会导致K+、Na+、Cl-的检测结果出现异常高值，请更换合格的稀释液进行检测。</source>
        <translation>Diluente errado. Soro fisiológico eleva K+, Na+, Cl-; use um diluente adequado.</translation>
    </message>
    <message>
        <source>稀释液使用错误。不合格的稀释液如：自来水、矿泉水等会导致离子项目的检测结果出现异常高值，请更换合格的稀释液进行检测。</source>
        <translation>Diluente errado. Água da torneira ou mineral eleva os iões; use um diluente adequado.</translation>
    </message>
    <message>
        <source>光学窗口脏污，请清洁后重启仪器再用于样本检测，若重复出现，请中断检测并联系当地经销商或%1。</source>
        <translation>Janela ótica suja. Limpe e reinicie o analisador. Se repetir, contacte o distribuidor ou %1.</translation>
    </message>
    <message>
        <source>稀释液加量过多，请注意稀释液加样量并重新检测，若重复出现，请中断检测并联系当地经销商或%1。</source>
        <translation>Diluente em excesso. Verifique o volume e repita. Se repetir, contacte o distribuidor ou %1.</translation>
    </message>
    <message>
        <source>0304 硬件故障，如重复报错，请中断检测并联系当地经销商或%1。</source>
        <translation>0304 Falha de hardware. Se repetir, contacte o distribuidor ou %1.</translation>
    </message>
    <message>
        <source>为保证分析仪的正常控温能力，请关闭仪器并按照说明书中的流程清理或更换仪器后部风扇上的防尘海绵。</source>
        <translation>Para manter o controlo de temperatura, desligue o aparelho e limpe ou troque a esponja do ventilador traseiro conforme o manual.</translation>
    </message>
    <message>
        <source>0237  样本异常会影响血氨检测。如为严重黄疸样本，可将血浆样本稀释一倍后复测。（不可使用全血样本直接稀释）</source>
        <translation>0237  A amostra afeta a amónia. Dilua 1:1 o plasma muito ictérico e repita (nunca diluir sangue total).</translation>
    </message>
    <message>
        <source>02135  温度采集软件故障，请关闭电源后重新开机。</source>
        <translation>02135  Falha no software de temperatura. Desligue e volte a ligar.</translation>
    </message>
    <message>
        <source>结果极度异常, 请尽快处理。</source>
        <translation>Resultado extremamente anormal, atue de imediato.</translation>
    </message>
    <message>
        <source>主动取消检测。</source>
        <translation>Análise cancelada pelo operador.</translation>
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
        <translation>Código de erro desconhecido: %1</translation>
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
        <translation>Voltar</translation>
    </message>
    <message>
        <source>触摸存在偏移，请重新校准！</source>
        <translation>O toque está desviado, recalibre!</translation>
    </message>
    <message>
        <source>开始进行屏幕校准？</source>
        <translation>Iniciar a calibração do ecrã?</translation>
    </message>
</context>
<context>
    <name>TsCalibrateDialog</name>
    <message>
        <source>未检测到触摸屏，无法校准</source>
        <translation>Ecrã tátil não encontrado: não é possível calibrar</translation>
    </message>
    <message>
        <source>屏幕校准失败，请重新校准</source>
        <translation>A calibração falhou, calibre de novo</translation>
    </message>
    <message>
        <source>请等待......</source>
        <translation>Aguarde......</translation>
    </message>
    <message>
        <source>放开后继续</source>
        <translation>Solte para continuar</translation>
    </message>
    <message>
        <source>点取红色方块</source>
        <translation>Toque no quadrado vermelho</translation>
    </message>
</context>
<context>
    <name>UnitSetDialog</name>
    <message>
        <source>返    回</source>
        <translation>Voltar</translation>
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
        <translation>Falha na conversão, unidade mantida</translation>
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
        <translation>Seguinte</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Sim</translation>
    </message>
    <message>
        <source>否</source>
        <translation>Não</translation>
    </message>
</context>
<context>
    <name>UploadSelectDialog</name>
    <message>
        <source>数据线</source>
        <translation>Cabo</translation>
    </message>
    <message>
        <source>网    络</source>
        <translation>Rede</translation>
    </message>
    <message>
        <source>TCP</source>
        <translation>TCP</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>上传中</source>
        <translation>A enviar</translation>
    </message>
    <message>
        <source>上传完成!</source>
        <translation>Envio concluído!</translation>
    </message>
    <message>
        <source>数据线端口写入失败!</source>
        <translation>Falha ao escrever na porta do cabo!</translation>
    </message>
    <message>
        <source>未连接至目标网络！</source>
        <translation>Sem ligação à rede de destino!</translation>
    </message>
    <message>
        <source>上传失败!</source>
        <translation>Falha no envio!</translation>
    </message>
    <message>
        <source>未同意《隐私政策》无法将检测结果上传至服务器，是否同意《隐私政策》？</source>
        <translation>Sem aceitar a Política de Privacidade os resultados não são enviados. Aceitar?</translation>
    </message>
    <message>
        <source>请到通信界面配置网络连接</source>
        <translation>Configure a rede em Comunicação</translation>
    </message>
    <message>
        <source>上传超时!</source>
        <translation>Tempo de envio esgotado!</translation>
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
        <translation>Conta admin</translation>
    </message>
    <message>
        <source>账户</source>
        <translation>Conta</translation>
    </message>
    <message>
        <source>请输入1~10位字符</source>
        <translation>1 a 10 caracteres</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Senha</translation>
    </message>
    <message>
        <source>确认密码</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>请输入1~10位数字</source>
        <translation>1 a 10 dígitos</translation>
    </message>
    <message>
        <source>保    存</source>
        <translation>Salvar</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>账户不能为空，请确认后重试！</source>
        <translation>A conta não pode ficar vazia, tente novamente!</translation>
    </message>
    <message>
        <source>密码不能为空，请确认后重试！</source>
        <translation>A senha não pode ficar vazia, tente novamente!</translation>
    </message>
    <message>
        <source>两次输入的密码不一致，请确认后重试！</source>
        <translation>As senhas são diferentes, tente novamente!</translation>
    </message>
    <message>
        <source>该账户已存在，请确认后重试！</source>
        <translation>Esta conta já existe, tente novamente!</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>Salvo</translation>
    </message>
    <message>
        <source>保存失败，请确认后重试！</source>
        <translation>Falha ao salvar, verifique e tente novamente!</translation>
    </message>
</context>
<context>
    <name>UserVerificationDialog</name>
    <message>
        <source>账户</source>
        <translation>Conta</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Senha</translation>
    </message>
    <message>
        <source>请输入1~10位数字</source>
        <translation>1 a 10 dígitos</translation>
    </message>
    <message>
        <source>登    录</source>
        <translation>Entrar</translation>
    </message>
    <message>
        <source>修改密码</source>
        <translation>Alterar senha</translation>
    </message>
    <message>
        <source>账户不能为空，请确认后重试！</source>
        <translation>A conta não pode ficar vazia, tente novamente!</translation>
    </message>
    <message>
        <source>密码不能为空，请确认后重试！</source>
        <translation>A senha não pode ficar vazia, tente novamente!</translation>
    </message>
    <message>
        <source>账户和密码不匹配，请确认后重试！</source>
        <translation>Conta e senha não correspondem. Verifique e tente de novo!</translation>
    </message>
    <message>
        <source>请输入管理员密码</source>
        <translation>Digite a senha do administrador</translation>
    </message>
    <message>
        <source>密码输入错误</source>
        <translation>Senha incorreta</translation>
    </message>
</context>
<context>
    <name>WiFiConfigureDialog</name>
    <message>
        <source>扫    描</source>
        <translation>Procurar</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>没有连接网络</source>
        <translation>Sem ligação de rede</translation>
    </message>
    <message>
        <source>成功连接至服务器</source>
        <translation>Ligado ao servidor</translation>
    </message>
    <message>
        <source>请等待</source>
        <translation>Aguarde</translation>
    </message>
    <message>
        <source>密码错误!请重新连接!</source>
        <translation>Palavra-passe errada! Volte a ligar!</translation>
    </message>
    <message>
        <source>已断开网络连接</source>
        <translation>Rede desligada</translation>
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
        <translation>Ligar</translation>
    </message>
    <message>
        <source>修    改</source>
        <translation>Alterar</translation>
    </message>
    <message>
        <source>删除网络</source>
        <translation>Eliminar rede</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Introduza a palavra-passe</translation>
    </message>
</context>
<context>
    <name>WrongEntryLimiter</name>
    <message>
        <source>错误次数过多，请%1秒后再试</source>
        <translation>Muitas tentativas erradas, tente em %1 s</translation>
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
        <translation>Sim</translation>
    </message>
    <message>
        <source>否</source>
        <translation>Não</translation>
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
        <translation>Sim</translation>
    </message>
    <message>
        <source>否</source>
        <translation>Não</translation>
    </message>
</context>
<context>
    <name>netlisdialog</name>
    <message>
        <source>连   接</source>
        <translation>Ligar</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>自动获取IP</source>
        <translation>IP automático</translation>
    </message>
    <message>
        <source>成功连接至目标地址！</source>
        <translation>Ligado ao endereço!</translation>
    </message>
    <message>
        <source>断开</source>
        <translation>Desligar</translation>
    </message>
    <message>
        <source>未连接至目标地址！ </source>
        <translation>Sem ligação ao endereço! </translation>
    </message>
    <message>
        <source>设备未检测到可用IP</source>
        <translation>Nenhum IP disponível</translation>
    </message>
    <message>
        <source>请输入端口号!</source>
        <translation>Introduza a porta!</translation>
    </message>
    <message>
        <source>请输入目标IP地址!</source>
        <translation>Introduza o IP de destino!</translation>
    </message>
    <message>
        <source>设备IP格式不正确!</source>
        <translation>IP do analisador inválido!</translation>
    </message>
    <message>
        <source>请稍候</source>
        <translation>Aguarde</translation>
    </message>
    <message>
        <source>请等待</source>
        <translation>Aguarde</translation>
    </message>
    <message>
        <source>设备IP:</source>
        <translation>IP do aparelho:</translation>
    </message>
    <message>
        <source>目标IP:</source>
        <translation>IP de destino:</translation>
    </message>
    <message>
        <source>目标端口号:</source>
        <translation>Porta de destino:</translation>
    </message>
    <message>
        <source>目标地址或端口号不正确!</source>
        <translation>Endereço ou porta de destino inválidos!</translation>
    </message>
</context>
<context>
    <name>netsetDialog</name>
    <message>
        <source>返    回</source>
        <translation>Voltar</translation>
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
        <translation>Ano:</translation>
    </message>
    <message>
        <source>月:</source>
        <translation>Mês:</translation>
    </message>
    <message>
        <source>设置IP</source>
        <translation>Definir IP</translation>
    </message>
    <message>
        <source>删除数据</source>
        <translation>Apagar dados</translation>
    </message>
    <message>
        <source>切    换</source>
        <translation>Alternar</translation>
    </message>
    <message>
        <source>导出数据</source>
        <translation>Exportar dados</translation>
    </message>
    <message>
        <source>服务器IP：</source>
        <translation>IP do servidor:</translation>
    </message>
    <message>
        <source>设置成功</source>
        <translation>Configuração concluída</translation>
    </message>
    <message>
        <source>设置失败</source>
        <translation>Falha na configuração</translation>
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
        <translation>Nome:</translation>
    </message>
    <message>
        <source>病 历 号:</source>
        <translation>ID paciente:</translation>
    </message>
    <message>
        <source>年    龄:</source>
        <translation>Idade:</translation>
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
        <translation>Início:</translation>
    </message>
    <message>
        <source>结束时间:</source>
        <translation>Fim:</translation>
    </message>
    <message>
        <source>科    室:</source>
        <translation>Serviço:</translation>
    </message>
    <message>
        <source>病    区:</source>
        <translation>Tipo paciente:</translation>
    </message>
    <message>
        <source>查    询</source>
        <translation>Pesquisar</translation>
    </message>
    <message>
        <source>返    回</source>
        <translation>Voltar</translation>
    </message>
</context>
<context>
    <name>testLanguageCustomDialog</name>
    <message>
        <source>返    回</source>
        <translation>Voltar</translation>
    </message>
</context>
<context>
    <name>updateInterface</name>
    <message>
        <source>更新说明</source>
        <translation>Notas da atualização</translation>
    </message>
</context>
</TS>
